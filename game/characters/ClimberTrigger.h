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
class GameMaster;
class PlayerController;

// A climbing spot (a wall, a ladder): the active character who walks into it climbs up or down
// across it to the landing point `destinationPos`, without input until the end of the path
// after leaving it.
class ClimberTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("ClimberTrigger")
  public:
    // The side the climber comes from; only Top and Bottom move the landing point.
    enum class Direction { Front = 0, Back = 1, Top = 2, Bottom = 3 };

    // Scene settings.
    engine::Ref<engine::SceneObject> destinationPos;
    Direction direction = Direction::Bottom;  // kept when entered from the side
    std::shared_ptr<engine::AudioClip> climbAudio;

    // State.
    engine::Vector3 newDestination;  // z from `destinationPos` at creation

    // Found at creation, and the climber's own parts when a climb starts.
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::SceneObject> targetPlayer;
    engine::Ref<GameMaster> gm;
    engine::Ref<engine::DestinationSetter> destinationSetter;
    engine::Ref<AILerp_Modify> lerp_Modify;
    engine::Ref<PlayerController> controller;

    // The side for `toTarget` (normalised, or zero): decided only when the vertical component
    // dominates, otherwise `previous`.
    static Direction DecideDirection(engine::Vector3 toTarget, Direction previous);

    // `player` entered the spot: decide the side, move the landing point and climb.
    void DetermineDirection(engine::SceneObject& player);
    // The climber left the spot: input comes back at the end of the path.
    void EndJump();

    void Awake() override;

  private:
    void TakeReferences();
    engine::Routine WaitEndOfPath();
    void SetEffects(engine::SceneObject& character, bool playing);
};

}  // namespace game

ORVIK_ENUM_NAMES(game::ClimberTrigger::Direction, {"Front", 0}, {"Back", 1}, {"Top", 2},
                 {"Bottom", 3});
