/*
 * Turns a stored event back into the feed call for its kind, passing only the fields that kind
 * uses.
 */
#include "engine/input/InputEvent.h"

namespace engine {

// Replay takes the same path as live input, so an installed listener hears the applied events as
// well, and their effect on touches and edges shows after the next BeginFrame.
void InputEvent::Apply() const {
    switch (kind) {
        case Kind::TouchDown:
            InputFeed::TouchDown(id, position);
            break;
        case Kind::TouchMove:
            InputFeed::TouchMove(id, position);
            break;
        case Kind::TouchUp:
            InputFeed::TouchUp(id, position);
            break;
        case Kind::TouchCancel:
            InputFeed::TouchCancel(id);
            break;
        case Kind::Pointer:
            InputFeed::Pointer(position);
            break;
        case Kind::MouseButton:
            InputFeed::MouseButton(id, on);
            break;
        case Kind::Key:
            InputFeed::Key(key, on);
            break;
        case Kind::Acceleration:
            InputFeed::Acceleration(vector);
            break;
        case Kind::AccelerometerPresent:
            InputFeed::SetAccelerometerPresent(on);
            break;
        case Kind::Axis:
            InputFeed::Axis(axis, value);
            break;
    }
}

}  // namespace engine
