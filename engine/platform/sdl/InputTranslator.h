#pragma once

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_Sensor;                     // NOLINT(bugprone-reserved-identifier): SDL's name
typedef struct _SDL_Sensor SDL_Sensor;  // NOLINT(bugprone-reserved-identifier)

namespace engine::sdl {

// Turns SDL events into the engine's input feed: touches (finger ids handed out from 0 in
// order of contact), the mouse (left button = a touch, unless a real finger is down), keys
// (Escape, the Android back key, arrows, development keys) and the accelerometer when the
// device has one. Screen points are flipped to the input model's bottom-left origin.
class InputTranslator {
  public:
    InputTranslator();
    ~InputTranslator();
    InputTranslator(const InputTranslator&) = delete;
    InputTranslator& operator=(const InputTranslator&) = delete;

    // Opens the accelerometer if there is one.
    void OpenSensors();
    bool hasAccelerometer() const { return accel_ != nullptr; }

    // `w` x `h`: the drawable size in pixels; `scaleX/Y`: drawable pixels per window coordinate.
    void Handle(const SDL_Event& e, int w, int h, float scaleX, float scaleY);
    // Reads the sensor once per frame.
    void Poll();

    // The id the input model uses for a mouse press.
    static constexpr int kMouseFinger = 0;

  private:
    int fingerFor(int64_t sdlFinger, bool create);
    int freeId() const;

    std::map<int64_t, int> fingers_;
    bool mouseDown_ = false;
    SDL_Sensor* accel_ = nullptr;
};

}  // namespace engine::sdl
