#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathResult.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class AILerp_Modify;
class BalaoTip;
class InputAccelerometer;
class PlayerAudioScript;

// A player character's animation: it turns the path following into the walk flag, the facing
// angle ("direction" = atan2 of the movement + 180) and sprite mirroring; idle time ends in
// sleep; tilting shows the tilt reaction. Its steps run from the game master's status lists:
// Resume (all of it), Pause (freezes the animation) and MainMenu (only the walk animation).
class PlayerController : public engine::Behaviour {
    ORVIK_COMPONENT("PlayerController")
  public:
    // The animator layer of the one-off actions (catching, switching, the puzzled pose).
    static constexpr int kActionLayer = 1;

    // Whether the character's animator shows `state` on `layer` (false without a controller).
    static bool Shows(engine::SceneObject* character, int layer, const char* state);

    // Scene settings.
    engine::Ref<engine::Animator> anim;  // on the child that carries the sprite
    engine::Ref<BalaoTip> balaoTip;
    engine::Ref<engine::SceneObject> centerPoint;  // what the camera follows
    float limitTimeSleep = 10.0f;
    engine::Vector2 acelValues{0.5f, -0.5f};  // x: upper tilt threshold, y: lower (negative)

    // This is the second character (set by the game master when first run).
    bool lunessa = false;

    // Found at creation.
    engine::Ref<AILerp_Modify> ai;  // the follower, as its queries are read
    engine::Ref<engine::DestinationSetter> aiDestSetter;
    engine::Ref<AILerp_Modify> lerp_Modify;
    engine::Ref<engine::PathRequester> seeker;
    engine::Ref<InputAccelerometer> inputAccelerometer;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<PlayerAudioScript> audioScript;

    // State.
    engine::Vector2 lastPos;
    engine::Vector2 delta;
    float angle = 0.0f;
    float timeSleep = 0.0f;
    bool sleeping = false;
    bool acelAtivo = false;
    bool audioPasso = false;
    bool disabled = false;
    bool blockSleep = false;
    bool presoGrade = false;
    engine::Ref<engine::SceneObject> passiveGO;
    engine::RoutineHandle passosCoroutine;
    float timeLunessa = 0.0f;

    // Mirrored while walking left: 0 < angle < 67 or angle > 292.
    static bool MirroredAt(float angle);
    // atan2(delta) in degrees + 180: right 180, down 90, up 270, left 360 (or just above 0).
    static float FacingAngle(engine::Vector2 delta);

    // Status handlers.
    virtual void Resume();
    virtual void Pause();
    virtual void MainMenu();

    virtual void AnimMoving(bool moving);
    void CheckSpriteSide(float facingAngle);
    // "min: M sec: S" of the time played as the second character; empty for the main one.
    std::string ConvertTimeLunessa() const;
    // Gives movement back once the follower has reached the end of its path.
    engine::Routine WaitAutomaticMove();
    // Asks for a path from the character to its destination setter's target (on every
    // navigation graph update).
    virtual void RecalculatePath();
    virtual void OnPathComplete(engine::PathResult& p);
    // Loads the resource "ATLAS/" + tag and hands it to the callback.
    void RequestAtlas(const std::string& tag,
                      const std::function<void(std::shared_ptr<engine::Sprite>)>& callback);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine DisablingAcelAnim();
    void StartFootsteps();
    bool LayerShows(int layer, const char* state) const;
    void RemoveGraphHandler();

    int graphsUpdatedHandle_ = 0;
};

}  // namespace game
