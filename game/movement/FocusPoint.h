#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class BoundCamera;
class CameraFade;
class GameMaster;
class InputAccelerometer;

// A scene marker that asks for a camera focus on `focusPos`.
//
// Plain (no tilt input on its object): StartFocus runs a timed focus of `time_` seconds through
// the event director, once unless `repeat` is set.
// Tilt (a tilt input on its object): StartFocus registers a tilt watch on the game master's
// Resume list; each crossing of the tilt input's range starts exactly one focus or release, and
// `repeat` then marks that the focus is released.
class FocusPoint : public engine::Behaviour {
    ORVIK_COMPONENT("FocusPoint")
  public:
    // Scene settings.
    float time_ = 2.0f;  // 0 or less: until released
    engine::Vector3 focusPos;
    bool repeat = false;
    float zoom = 5.5f;  // tilt-input zoom while the character is inside
    // Not used by the behaviour.
    engine::Vector3 minCamPos;
    engine::Vector3 maxCamPos;

    // State.
    bool active = false;
    bool init = false;
    bool gmActivated = false;
    float originalZoom = 0.0f;
    engine::Ref<GameMaster> gm;
    engine::Ref<engine::Camera> cam;
    engine::Ref<BoundCamera> boundCamera;
    engine::Ref<CameraFade> cameraFade;
    engine::Ref<InputAccelerometer> inputAccelerometer;  // empty for a plain focus point

    bool returnActive() const { return active; }

    void Init();
    void StartFocus();
    // Stops the tilt watch.
    void DisableFocus();
    // The tilt watch.
    void Resume();
};

}  // namespace game
