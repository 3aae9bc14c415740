/*
 * Collects the input calls made between frames and turns them into a snapshot for the frame. The
 * feeding calls tell the listener first, then change the pending state; BeginFrame builds the
 * touch list and hands pending presses and releases over to the frame sets. Input takes touches
 * and up or down edges from that snapshot, while pointer, acceleration, axes and held state follow
 * the latest call. BeginFrame has to run before a frame's queries, or edges fed since the previous
 * one stay unseen. Everything lives in shared static state with no locking.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/input/InputEvent.h"

namespace engine {

namespace {

// One finger's contact. It stays in the raw list after the finger lifts, so that BeginFrame can
// still report how it ended.
struct RawTouch {
    int fingerId;
    Vector2 position;
    bool down = true;  // still on the screen
    bool canceled = false;
    bool begunThisFrame = true;
    // Position at the last BeginFrame, from which the next delta is measured.
    Vector2 lastFramePosition;
};

struct InputState {
    // Fed between frames.
    std::vector<RawTouch> raw;
    Vector2 pointer;
    // The held set follows the latest call, while pressed and released gather edges until
    // BeginFrame takes them.
    std::set<int> buttonsHeld, buttonsPressed, buttonsReleased;
    std::set<KeyCode> keysHeld, keysPressed, keysReleased;
    Vector3 accel{0, 0, -1};
    std::map<std::string, float, std::less<>> axes;
    bool multiTouch = true;
    bool accelerometer = false;

    // Visible this frame.
    std::vector<Touch> touches;
    std::set<int> frameButtonsDown, frameButtonsUp;
    std::set<KeyCode> frameKeysDown, frameKeysUp;
};

InputState& st() {
    static InputState s;
    return s;
}

// Kept outside InputState because Reset replaces that whole object. The slot is returned by
// reference so that SetListener can assign to it; the listener is not owned.
InputListener*& listenerSlot() {
    static InputListener* l = nullptr;
    return l;
}

void tellListener(const InputEvent& e) {
    if (InputListener* l = listenerSlot()) l->OnInput(e);
}

InputEvent feedEvent(InputEvent::Kind kind, int id, Vector2 p = {}) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = p;
    return e;
}

// Matches only fingers still down, so a lifted or cancelled contact waiting to be reported takes
// no further moves. The pointer is into the raw vector and is invalidated when that grows or
// shrinks.
RawTouch* findRaw(int id) {
    for (auto& r : st().raw)
        if (r.fingerId == id && r.down) return &r;
    return nullptr;
}

}  // namespace

int Input::touchCount() {
    auto& s = st();
    // With multi-touch off the list is still filled, but only its first touch is exposed.
    if (!s.multiTouch) return s.touches.empty() ? 0 : 1;
    return static_cast<int>(s.touches.size());
}
Touch Input::GetTouch(int index) {
    auto& s = st();
    // Checks against touchCount rather than the list size, so index 1 gives a default Touch when
    // multi-touch is off.
    if (index < 0 || index >= touchCount()) return {};
    return s.touches[static_cast<size_t>(index)];
}
bool Input::multiTouchEnabled() { return st().multiTouch; }
void Input::setMultiTouchEnabled(bool on) { st().multiTouch = on; }
Vector3 Input::mousePosition() { return {st().pointer.x, st().pointer.y, 0}; }
bool Input::GetMouseButton(int b) {
    // The frame set is included so that a click pressed and released between two frames still
    // reads as held for one frame.
    return st().buttonsHeld.count(b) > 0 || st().frameButtonsDown.count(b) > 0;
}
bool Input::GetMouseButtonDown(int b) { return st().frameButtonsDown.count(b) > 0; }
bool Input::GetMouseButtonUp(int b) { return st().frameButtonsUp.count(b) > 0; }
bool Input::GetKey(KeyCode k) {
    return st().keysHeld.count(k) > 0 || st().frameKeysDown.count(k) > 0;
}
bool Input::GetKeyDown(KeyCode k) { return st().frameKeysDown.count(k) > 0; }
bool Input::GetKeyUp(KeyCode k) { return st().frameKeysUp.count(k) > 0; }
Vector3 Input::acceleration() { return st().accel; }
bool Input::hasAccelerometer() { return st().accelerometer; }

float Input::GetAxis(std::string_view name) {
    auto& s = st();
    // A fed axis value wins unless it is zero; then "Horizontal" falls back to the arrow keys,
    // where both held together cancel out to 0.
    if (auto it = s.axes.find(name); it != s.axes.end() && it->second != 0.0f) return it->second;
    if (name == "Horizontal") {
        float v = 0.0f;
        if (s.keysHeld.count(KeyCode::LeftArrow)) v -= 1.0f;
        if (s.keysHeld.count(KeyCode::RightArrow)) v += 1.0f;
        return v;
    }
    return 0.0f;
}

void InputFeed::TouchDown(int id, Vector2 p) {
    tellListener(feedEvent(InputEvent::Kind::TouchDown, id, p));
    auto& s = st();
    // A second down for a finger already on the screen changes nothing here, though the listener
    // has heard it.
    if (findRaw(id)) return;
    s.raw.push_back({id, p, true, false, true, p});
}
void InputFeed::TouchMove(int id, Vector2 p) {
    tellListener(feedEvent(InputEvent::Kind::TouchMove, id, p));
    if (RawTouch* r = findRaw(id)) r->position = p;
}
void InputFeed::TouchUp(int id, Vector2 p) {
    tellListener(feedEvent(InputEvent::Kind::TouchUp, id, p));
    if (RawTouch* r = findRaw(id)) {
        r->position = p;
        // Only marked here; BeginFrame reports the end and then drops the contact.
        r->down = false;
    }
}
void InputFeed::TouchCancel(int id) {
    tellListener(feedEvent(InputEvent::Kind::TouchCancel, id));
    if (RawTouch* r = findRaw(id)) {
        r->down = false;
        // The position stays at the last one fed, since a cancel brings none.
        r->canceled = true;
    }
}
void InputFeed::Pointer(Vector2 p) {
    tellListener(feedEvent(InputEvent::Kind::Pointer, 0, p));
    st().pointer = p;
}
void InputFeed::MouseButton(int b, bool down) {
    InputEvent e = feedEvent(InputEvent::Kind::MouseButton, b);
    e.on = down;
    tellListener(e);
    auto& s = st();
    if (down) {
        s.buttonsHeld.insert(b);
        s.buttonsPressed.insert(b);
    } else {
        s.buttonsHeld.erase(b);
        s.buttonsReleased.insert(b);
    }
}
void InputFeed::Key(KeyCode k, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    e.on = down;
    tellListener(e);
    auto& s = st();
    if (down) {
        // Repeated downs for a key already held, as from keyboard auto-repeat, do not count as new
        // presses.
        if (!s.keysHeld.count(k)) s.keysPressed.insert(k);
        s.keysHeld.insert(k);
    } else {
        s.keysHeld.erase(k);
        s.keysReleased.insert(k);
    }
}
void InputFeed::Acceleration(Vector3 a) {
    InputEvent e;
    e.kind = InputEvent::Kind::Acceleration;
    e.vector = a;
    tellListener(e);
    st().accel = a;
}
void InputFeed::SetAccelerometerPresent(bool present) {
    InputEvent e;
    e.kind = InputEvent::Kind::AccelerometerPresent;
    e.on = present;
    tellListener(e);
    st().accelerometer = present;
}
void InputFeed::Axis(std::string_view name, float v) {
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.axis = std::string(name);
    e.value = v;
    tellListener(e);
    st().axes[std::string(name)] = v;
}

void InputFeed::BeginFrame(float dt) {
    // The listener hears of the frame before anything is consumed, so the events it has received
    // so far belong to this frame.
    if (InputListener* l = listenerSlot()) l->OnBeginFrame(dt);
    auto& s = st();
    s.touches.clear();
    // A touch that began and ended between two frames still shows as began this frame and
    // ended the next, so nothing is lost.
    for (auto& r : s.raw) {
        Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        t.deltaPosition = r.position - r.lastFramePosition;
        t.deltaTime = dt;
        // Began comes before the other checks, so a quick tap gets its Began first and its end one
        // frame later. Down at x=10 and moved to 14 before the frame gives Began at 14 with delta
        // 0; a move to 20 then gives Moved with delta 6.
        if (r.begunThisFrame) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            r.begunThisFrame = false;
        } else if (r.canceled) {
            // Tested before the lifted case because a cancel also clears down, and would otherwise
            // be reported as Ended.
            t.phase = TouchPhase::Canceled;
        } else if (!r.down) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        r.lastFramePosition = r.position;
        s.touches.push_back(t);
    }
    // Ended and cancelled touches are reported once.
    s.raw.erase(
        std::remove_if(s.raw.begin(), s.raw.end(),
                       [&](const RawTouch& r) {
                           // Decides by the phase just reported, not by the down flag, so a
                           // contact that lifted but only showed Began this frame is kept for the
                           // next.
                           for (auto& t : s.touches)
                               if (t.fingerId == r.fingerId && (t.phase == TouchPhase::Ended ||
                                                                t.phase == TouchPhase::Canceled))
                                   return true;
                           return false;
                       }),
        s.raw.end());
    s.frameButtonsDown = std::move(s.buttonsPressed);
    s.frameButtonsUp = std::move(s.buttonsReleased);
    s.frameKeysDown = std::move(s.keysPressed);
    s.frameKeysUp = std::move(s.keysReleased);
    // A moved-from set has no guaranteed contents, so each is cleared explicitly to keep old edges
    // out of the next frame.
    s.buttonsPressed.clear();
    s.buttonsReleased.clear();
    s.keysPressed.clear();
    s.keysReleased.clear();
}

// Restores the defaults too: multi-touch on, no accelerometer, acceleration (0, 0, -1).
void InputFeed::Reset() { st() = InputState{}; }
void InputFeed::SetListener(InputListener* l) { listenerSlot() = l; }
InputListener* InputFeed::listener() { return listenerSlot(); }

}  // namespace engine
