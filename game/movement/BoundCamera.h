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
//
// Other screen shapes: the correction keeps the reference view's width on screens from 4:3 to
// any width; a screen narrower than 4:3 (portrait) is corrected as 4:3, so it shows the full
// height a 4:3 screen shows and a narrower slice that follows the character. The box is
// authored for the reference aspect: the room rectangle it lets the reference view show is
// what the camera keeps to on any screen (the box grows where the view is smaller and shrinks,
// down to that rectangle's centre, where it is larger). The camera's starting size is
// corrected like every zoom, and a screen resize corrects the size and the dead zone again at
// once and brings the view back onto the character.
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

    // Screens narrower than this are corrected as if they were this wide.
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Watches the screen size (whatever the game status).
    void LateUpdate() override;

    // Per-frame step on the game master's Resume list.
    void Resume();
    // Jumps to the look-ahead goal, clamped to the box whatever `bounds` says.
    void FocusPlayer();
    // The look-ahead goal from the character's "direction".
    engine::Vector3 MoveSide();
    // value x canvasRatio / screen aspect (an aspect below kNarrowestAspect counts as that).
    float CalcRatioZoom(float value) const;
    // The box the rig is held to on this screen, from the authored one (see above).
    void EffectiveBox(engine::Vector3& lo, engine::Vector3& hi) const;
    // Moves the camera's size to CalcRatioZoom(value); speed 0 means the default speed.
    engine::Routine ChangeZoom(float value, float speed);
    void ChangeZoomFunct(float value, float speed);

  private:
    void TakeActivePlayer();
    void Clamp(engine::Vector3& p) const;
    void OnScreenResized();

    // The aspect correction now applied to the camera's size and the dead zone.
    float appliedCorrection_ = 1.0f;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // The arguments of the last ChangeZoom, to restart it after a resize.
    float zoomValue_ = 0.0f;
    float zoomSpeed_ = 0.0f;
};

}  // namespace game
