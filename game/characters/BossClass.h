#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathResult.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/EnumNames.h"

namespace game {

class AILerp_Modify;
class GameMaster;

// The common base of the fighters (the bosses and the companion's fight behaviour): one state
// value and a step per state, run once a frame from the game master's Resume list.
//
// How to build a fighter on it:
// - Override the steps of the states it uses (StartState ... DeadState); the base steps do
//   nothing. A state value outside the enum becomes Idle, and no step runs in that frame.
// - Override Awake for the set-up and call BossClass::Awake() first: it takes the two
//   characters from the game master, the own follower (AILerp_Modify), path requester and the
//   first Animator among the children, and registers Resume and Pause with the game master.
// - Pause (the game paused) freezes `anim` (speed 0) and the follower (canMove false); the first
//   Resume after it puts both back before the state step runs. Without a follower only the
//   animation is frozen.
// - FindPath(target) asks for a path from the own position while `moving` is false. The result
//   goes to OnPathComplete (sets `distPoint` and `moving` on the first success) and to the
//   follower, which walks it. A failed path leaves `moving` false: ask again next frame.
// - Disabling takes Resume off the game master's list (Pause stays). There is no enable step: a
//   fighter once disabled stays still when enabled again.
class BossClass : public engine::Behaviour {
    ORVIK_COMPONENT("BossClass")
  public:
    enum class StateBoss : std::int32_t {
        Start = 0,
        Idle = 1,
        Move = 2,
        Hit = 3,
        Atk = 4,
        Dead = 5
    };

    int health = 0;
    engine::Ref<engine::SceneObject> playerOrvik;
    engine::Ref<engine::SceneObject> playerLunessa;
    float speed = 0.0f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> objChildren;
    bool moving = false;
    float distPoint = 0.0f;
    StateBoss stateAtual = StateBoss::Start;
    engine::Ref<AILerp_Modify> lerp_Modify;
    engine::Ref<engine::PathRequester> seeker;
    engine::Ref<GameMaster> gm;

    // Settable from animation events.
    void ChangeToAtack() { stateAtual = StateBoss::Atk; }
    void ChangeToMove() { stateAtual = StateBoss::Move; }
    void ChangeToHit() { stateAtual = StateBoss::Hit; }
    void ChangeToDead() { stateAtual = StateBoss::Dead; }

    // One strike taken.
    virtual void Hit() {}

    // The game master's per-frame call while the game runs.
    void Resume();
    void Pause();

    // Asks for a path to `target` unless one is already being followed (`moving`).
    void FindPath(engine::Vector3 target);
    void OnPathComplete(engine::PathResult& path);

    void Awake() override;
    void OnDisable() override;

  protected:
    virtual void StartState() {}
    virtual void IdleState() {}
    virtual void MoveState() {}
    virtual void AtkState() {}
    virtual void HitState() {}
    virtual void DeadState() {}
};

}  // namespace game

ORVIK_ENUM_NAMES(game::BossClass::StateBoss, {"Start", 0}, {"Idle", 1}, {"Move", 2}, {"Hit", 3},
                 {"Atk", 4}, {"Dead", 5});
