#pragma once

#include <string>

#include "engine/input/Input.h"

namespace engine {

// One call into the input feed, as a value: what a recording keeps and a replay feeds back.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Pointer,
        MouseButton,
        Key,
        Acceleration,
        AccelerometerPresent,
        Axis
    };
    Kind kind = Kind::TouchDown;
    int id = 0;  // finger or mouse button
    Vector2 position;
    Vector3 vector;
    KeyCode key = KeyCode::None;
    bool on = false;  // pressed, or the accelerometer is present
    float value = 0.0f;
    std::string axis;

    // Feeds the event into InputFeed as the call it was made from.
    void Apply() const;
    bool operator==(const InputEvent&) const = default;
};

// Told of every call into the input feed and of each frame start (a recorder).
class InputListener {
  public:
    virtual ~InputListener() = default;
    virtual void OnInput(const InputEvent& e) = 0;
    // Before the frame consumes what was fed since the last one.
    virtual void OnBeginFrame(float dt) = 0;
};

}  // namespace engine
