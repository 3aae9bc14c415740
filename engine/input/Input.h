#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None,
    Escape,
    Back,
    Space,
    Return,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    R,
    D,
    P,
    O,
    U,
    I
};

// The input of the current frame: what the device (or a test) fed in since the last frame,
// turned into touch phases. Screen coordinates have their origin at the bottom left.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static Vector3 acceleration();
    // Whether the device has an accelerometer (the tilt hints need to know).
    static bool hasAccelerometer();
    // "Horizontal": -1..1 from the arrow keys or the device.
    static float GetAxis(std::string_view name);
};

class InputListener;

// What the backend or a test writes between frames.
class InputFeed {
  public:
    static void TouchDown(int fingerId, Vector2 screen);
    static void TouchMove(int fingerId, Vector2 screen);
    static void TouchUp(int fingerId, Vector2 screen);
    static void TouchCancel(int fingerId);
    static void Pointer(Vector2 screen);
    static void MouseButton(int button, bool down);
    static void Key(KeyCode key, bool down);
    static void Acceleration(Vector3 a);
    static void SetAccelerometerPresent(bool present);
    static void Axis(std::string_view name, float value);

    // Called once at the start of each frame with that frame's delta time.
    static void BeginFrame(float dt);
    static void Reset();

    // One listener (or none) hears every call above; it stays through Reset.
    static void SetListener(InputListener* listener);
    static InputListener* listener();
};

}  // namespace engine
