/*
 * Translates SDL's finger, mouse, key and sensor events into InputFeed calls. Handle takes one
 * event at a time, while Poll reads the accelerometer that OpenSensors found. Fingers and the left
 * mouse button share one set of small touch ids, tracked by `fingers_` and `mouseDown_`. Id 0
 * belongs to either the mouse or one finger, not both, and whichever holds it drives the touch
 * with that id until release.
 */
#include "engine/platform/sdl/InputTranslator.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine::sdl {

namespace {

// Keys without a case become None, which Handle drops, so a new key needs a line here before the
// game can see it.
KeyCode keyFor(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_o:
            return KeyCode::O;
        case SDLK_u:
            return KeyCode::U;
        case SDLK_i:
            return KeyCode::I;
        default:
            return KeyCode::None;
    }
}

}  // namespace

InputTranslator::InputTranslator() = default;

InputTranslator::~InputTranslator() {
    if (accel_) SDL_SensorClose(accel_);
}

void InputTranslator::OpenSensors() {
    // A second call keeps the sensor already open. The sensor subsystem is started here only if
    // nothing else has started it.
    if (accel_ || !(SDL_WasInit(SDL_INIT_SENSOR) || SDL_InitSubSystem(SDL_INIT_SENSOR) == 0))
        return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accel_ = SDL_SensorOpen(i);
            // A sensor that fails to open is passed over and the search goes on; presence is
            // announced only once one is really open.
            if (accel_) {
                InputFeed::SetAccelerometerPresent(true);
                return;
            }
        }
    }
}

void InputTranslator::Poll() {
    if (!accel_) return;
    float d[3] = {0, 0, 0};
    if (SDL_SensorGetData(accel_, d, 3) != 0) return;
    // SDL reports the reaction to gravity in m/s^2; the input model uses g with gravity itself
    // (a device lying face up reads (0, 0, -1)).
    InputFeed::Acceleration(
        {-d[0] / SDL_STANDARD_GRAVITY, -d[1] / SDL_STANDARD_GRAVITY, -d[2] / SDL_STANDARD_GRAVITY});
}

// Finds the lowest id not in use, so ids are reused: with fingers 0 and 1 down, lifting 0 gives
// the next finger 0 again. While the mouse holds its touch, id 0 is taken and a first finger gets
// 1.
int InputTranslator::freeId() const {
    for (int id = 0;; ++id) {
        bool used = mouseDown_ && id == kMouseFinger;
        for (auto& [k, v] : fingers_) used = used || v == id;
        if (!used) return id;
    }
}

int InputTranslator::fingerFor(int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // Only a finger-down event creates an id. A move or lift of an unknown finger gets -1 and is
    // ignored by the caller.
    if (!create) return -1;
    int id = freeId();
    fingers_[sdlFinger] = id;
    return id;
}

void InputTranslator::Handle(const SDL_Event& e, int w, int h, float scaleX, float scaleY) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive as fractions of the window with y down. On a height of 1080,
            // y = 0.25 becomes 810 from the bottom.
            Vector2 p{e.tfinger.x * fw, (1.0f - e.tfinger.y) * fh};
            int64_t sdlId = static_cast<int64_t>(e.tfinger.fingerId);
            // The first finger also moves the pointer and holds the left button, as the mouse
            // does with a touch: code that follows the pointer works on a touch screen too.
            if (e.type == SDL_FINGERDOWN) {
                const int id = fingerFor(sdlId, true);
                InputFeed::TouchDown(id, p);
                if (id == kMouseFinger && !mouseDown_) {
                    InputFeed::Pointer(p);
                    InputFeed::MouseButton(0, true);
                }
            } else if (e.type == SDL_FINGERMOTION) {
                if (int id = fingerFor(sdlId, false); id >= 0) {
                    InputFeed::TouchMove(id, p);
                    if (id == kMouseFinger && !mouseDown_) InputFeed::Pointer(p);
                }
            } else if (int id = fingerFor(sdlId, false); id >= 0) {
                InputFeed::TouchUp(id, p);
                if (id == kMouseFinger && !mouseDown_) {
                    InputFeed::Pointer(p);
                    InputFeed::MouseButton(0, false);
                }
                // Erased only after the touch-up is sent; from here on the id is free for another
                // finger.
                fingers_.erase(sdlId);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
            // Mouse positions are in window coordinates, so they are scaled to pixels before the
            // flip: y = 100 at scale 2 and height 1080 gives 880.
            Vector2 p{static_cast<float>(e.motion.x) * scaleX,
                      fh - static_cast<float>(e.motion.y) * scaleY};
            InputFeed::Pointer(p);
            if (mouseDown_) InputFeed::TouchMove(kMouseFinger, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p{static_cast<float>(e.button.x) * scaleX,
                      fh - static_cast<float>(e.button.y) * scaleY};
            // Buttons other than left and right, the middle one included, are all reported as 2.
            int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                         : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                               : 2;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            InputFeed::Pointer(p);
            InputFeed::MouseButton(button, down);
            // The other buttons move the pointer and report their state, but do not act as a
            // touch.
            if (button != 0) break;
            if (down && !mouseDown_) {
                bool fingerHoldsZero = false;
                for (auto& [k, v] : fingers_)
                    fingerHoldsZero = fingerHoldsZero || v == kMouseFinger;
                // If a finger already holds id 0, the press stays a plain mouse button.
                // `mouseDown_` remains false, so the matching release sends no touch-up and the
                // finger's touch is left alone.
                if (!fingerHoldsZero) {
                    mouseDown_ = true;
                    InputFeed::TouchDown(kMouseFinger, p);
                }
            } else if (!down && mouseDown_) {
                mouseDown_ = false;
                InputFeed::TouchUp(kMouseFinger, p);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped so that a held key is reported down once.
            if (e.key.repeat) break;
            KeyCode k = keyFor(e.key.keysym.sym);
            if (k != KeyCode::None) InputFeed::Key(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            // The release may go to another window, so the touch is cancelled now. With
            // `mouseDown_` cleared, a late release sends no second end for it.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                mouseDown_ = false;
                InputFeed::TouchCancel(kMouseFinger);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl
