/*
 * Drives a fighter through its states: the game master calls Resume each frame, which undoes a
 * pause if there was one and then runs the step for stateAtual. Steps that need to walk call
 * FindPath, and the answer comes back later through OnPathComplete, where moving becomes true. A
 * subclass clears moving to be able to ask for the next path.
 */
#include "game/characters/BossClass.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"

namespace game {

void BossClass::Awake() {
    GameMaster* master = GameMaster::Instance();
    if (master) {
        playerOrvik = master->playerOrvik;
        playerLunessa = master->playerLunessa;
    }
    lerp_Modify = gameObject().GetComponent<AILerp_Modify>();
    seeker = gameObject().GetComponent<engine::PathRequester>();
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    gm = master;
    if (master) {
        master->Resume.Add(*this, &BossClass::Resume);
        master->Pause.Add(*this, &BossClass::Pause);
    }
}

void BossClass::OnDisable() {
    if (gm) gm->Resume.Remove(*this, &BossClass::Resume);
}

void BossClass::Resume() {
    // An animation speed of 0 is the mark a pause leaves, so there is no separate flag; a speed
    // set to 0 for another reason is put back to 1 here too.
    if (anim && anim->speed <= 0.0f) {
        anim->speed = 1.0f;
        if (lerp_Modify) lerp_Modify->canMove = true;
    }
    // The value is read once per call, so a step that changes stateAtual has its new state run in
    // the next call.
    switch (stateAtual) {
        case StateBoss::Start:
            StartState();
            break;
        case StateBoss::Idle:
            IdleState();
            break;
        case StateBoss::Move:
            MoveState();
            break;
        case StateBoss::Hit:
            HitState();
            break;
        case StateBoss::Atk:
            AtkState();
            break;
        case StateBoss::Dead:
            DeadState();
            break;
        default:
            stateAtual = StateBoss::Idle;
            break;
    }
}

void BossClass::Pause() {
    if (anim) anim->speed = 0.0f;
    if (lerp_Modify) lerp_Modify->canMove = false;
}

void BossClass::FindPath(engine::Vector3 target) {
    if (moving || !seeker) return;
    seeker->StartPath(transform().position(), target, [this](engine::PathResult& p) {
        // moving is set before the follower gets the result; the follower is handed failed paths
        // as well.
        OnPathComplete(p);
        if (lerp_Modify) lerp_Modify->OnPathComplete(p);
    });
}

void BossClass::OnPathComplete(engine::PathResult& path) {
    // Several requests can be out before the first answer, since FindPath checks moving alone;
    // later answers don't overwrite distPoint.
    if (moving || path.error) return;
    distPoint = path.GetTotalLength();
    moving = true;
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BossClass, "BossClass", s) {
    using T = game::BossClass;
    s.field("health", &T::health)
        .field("playerOrvik", &T::playerOrvik)
        .field("playerLunessa", &T::playerLunessa)
        .field("speed", &T::speed)
        .field("anim", &T::anim)
        .field("objChildren", &T::objChildren)
        .field("moving", &T::moving)
        .field("distPoint", &T::distPoint)
        .field("stateAtual", &T::stateAtual)
        .field("lerp_Modify", &T::lerp_Modify)
        .field("seeker", &T::seeker)
        .method("ChangeToAtack", &T::ChangeToAtack)
        .method("ChangeToMove", &T::ChangeToMove)
        .method("ChangeToHit", &T::ChangeToHit)
        .method("ChangeToDead", &T::ChangeToDead)
        .method("Resume", &T::Resume)
        .method("Pause", &T::Pause);
}
