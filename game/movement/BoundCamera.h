#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class GameMaster;

// The camera follow, focus and zoom, on the camera rig (the parent of the main camera).
//
// It moves the rig after the active character: a dead zone, a look-ahead in the walking
// direction, per-axis smoothing and an optional box of allowed positions that the rooms' trigger
// areas change. While `focusing` it glides to `focusPos` instead. It also zooms the camera
// smoothly, corrected for the screen's aspect against the main canvas's reference aspect.
class BoundCamera : public engine::Behaviour {
    ORVIK_COMPONENT("BoundCamera")
  public:
    // Scene settings.
    float smoothTimeX = 0.3f;
    float smoothTimeY = 0.3f;
    bool bounds = true;
    engine::Vector3 minCameraPos;
    engine::Vector3 maxCameraPos;
    float modValueCamera = 1.0f;
    float movementThreshold = 1.0f;  // corrected for the aspect at creation
    float smoothFocus = 2.0f;

    // Follow state.
    engine::Vector2 velocity;
    bool focusing = false;
    engine::Vector3 focusPos;
    engine::Ref<engine::SceneObject> player;  // the active character's centre point
    engine::Ref<engine::Animator> animPlayer;
    float direction = 0.0f;
    engine::Vector3 camPos;
    engine::Vector3 tempPos;
    float xDifference = 0.0f;
    float yDifference = 0.0f;
    bool actvMoveCamera = false;
    float canvasRatio = 16.0f / 9.0f;
    engine::Ref<GameMaster> gm;
    engine::Ref<engine::Camera> cam;
    // The zoom routine started by ChangeZoomFunct.
    engine::RoutineHandle zoomCoroutine;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Per-frame step on the game master's Resume list.
    void Resume();
    // Jumps to the look-ahead goal, clamped to the box whatever `bounds` says.
    void FocusPlayer();
    // The look-ahead goal from the character's "direction".
    engine::Vector3 MoveSide();
    // value x canvasRatio / screen aspect.
    float CalcRatioZoom(float value) const;
    // Moves the camera's size to CalcRatioZoom(value); speed 0 means the default speed.
    engine::Routine ChangeZoom(float value, float speed);
    void ChangeZoomFunct(float value, float speed);

  private:
    void TakeActivePlayer();
    void Clamp(engine::Vector3& p) const;
};

}  // namespace game
