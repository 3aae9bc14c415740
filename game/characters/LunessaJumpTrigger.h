#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/EnumNames.h"

namespace game {

class AILerp_Modify;
class CadeadoClass;
class GameMaster;
class PlayerController;

// A jump point on a padlock that only the second character opens: when she walks into its
// area she jumps across it to the far side, the landing point `destinationPos`, while input is
// taken away. While she is not in play the padlock's blocking object stays, so the other
// character's paths keep out of the gap.
class LunessaJumpTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("LunessaJumpTrigger")
  public:
    // The side she comes from.
    enum class Direction { Front = 0, Back = 1, Top = 2, Bottom = 3 };

    // Where she lands and which way she faces for it.
    struct Landing {
        float x = 0.0f;
        float y = 0.0f;
        float directAnim = 0.0f;
    };

    // Scene settings.
    bool xPos = false;  // decide the side by the horizontal component only
    bool yPos = false;  // else by the vertical component only
    engine::Ref<engine::SceneObject> destinationPos;
    Direction direction = Direction::Front;  // kept when the decision is a tie
    // Her figure swells from `restScale` to `swellScale` and back while she is in the air.
    float restScale = 1.5f;
    float swellScale = 1.7f;
    std::shared_ptr<engine::AudioClip> landingAudio;

    // State.
    bool makingJump = false;
    engine::Vector3 newDestination;  // z from `destinationPos` at creation
    float directAnim = 360.0f;

    // Found at creation.
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::DestinationSetter> destinationSetterLunessa;
    engine::Ref<AILerp_Modify> lerp_ModifyLunessa;
    engine::Ref<PlayerController> lunessaController;
    engine::Ref<CadeadoClass> cadeadoClass;
    engine::Ref<engine::SceneObject> targetPlayer;
    engine::Ref<GameMaster> gm;

    // The side for `toTarget` (normalised, or zero), from the flags; a tie keeps `previous`.
    static Direction DecideDirection(engine::Vector3 toTarget, bool xPos, bool yPos,
                                     Direction previous);
    // The landing beyond the far side of `area` for one coming from `from`.
    static Landing LandingFor(const engine::Bounds& area, Direction from);

    // She entered the padlock's area from `toTarget` (normalised, or zero): decide the side and
    // jump.
    void DetermineDirection(engine::Vector3 toTarget);
    // Moves the landing point for the current side and starts the jump if none is under way.
    // `position` is not used.
    void DetermineJump(engine::Vector3 position);
    // She left the area: land once her path has ended.
    void EndJump();
    // Per-frame step (game master's Resume list): the padlock's block stands exactly while she
    // is out of play.
    void Step();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void TakeReferences();
    void MakeJump();
    void AimAtLanding();
    void SetEffects(bool playing);
    engine::Routine CheckPosTarget();
    engine::Routine ChangeSpritePos();
    engine::Routine WaitingEndOfPath();
    engine::Vector3 LandingPosition() const;
};

}  // namespace game

ORVIK_ENUM_NAMES(game::LunessaJumpTrigger::Direction, {"Front", 0}, {"Back", 1}, {"Top", 2},
                 {"Bottom", 3});
