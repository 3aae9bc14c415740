/*
 * Makes the player's character lose its balance now and then, more often and for longer as qntHit
 * grows. Resume, hooked to GameMaster, adds up time and rolls a chance at each interval; a
 * successful roll starts Cambalear, which calls Unbalance, waits and calls Restore. The shared
 * flag rollChance is true while a sway is under way and stops the timer meanwhile.
 */
#include "game/characters/DesequilibraPlayerPirata.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/characters/BossPirata.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/EventClick.h"
#include "game/movement/PlayerController.h"

namespace game {

namespace {

// Gives null when the character, its controller or its animator is missing, so callers need a
// single test.
engine::Animator* AnimOf(engine::SceneObject* character) {
    auto* pc = character ? character->GetComponent<PlayerController>() : nullptr;
    return pc ? pc->anim.get() : nullptr;
}

}  // namespace

// registered_ keeps the two handlers from being added twice and tells OnDisable whether there is
// anything to remove.
void DesequilibraPlayerPirata::Start() {
    gm = GameMaster::Instance();
    bossPirata = gameObject().GetComponent<BossPirata>();
    if (gm && !registered_) {
        gm->Resume.Add(*this, &DesequilibraPlayerPirata::Resume);
        gm->Pause.Add(*this, &DesequilibraPlayerPirata::Pause);
        registered_ = true;
    }
}

// Gives control back in case a sway is under way, then removes the handlers so GameMaster no
// longer calls a disabled component. Restore is skipped if Start has not run.
void DesequilibraPlayerPirata::OnDisable() {
    if (started()) Restore();
    if (gm && registered_) {
        gm->Resume.Remove(*this, &DesequilibraPlayerPirata::Resume);
        gm->Pause.Remove(*this, &DesequilibraPlayerPirata::Pause);
    }
    registered_ = false;
    time = 0.0f;
    rollChance = false;
}

// Adds deltaTime on each call, so it counts real seconds only when called once per frame. Below 3
// hits the interval is 2 seconds, above 3 it is 1, and at exactly 3 timeToRoll keeps the value it
// had.
void DesequilibraPlayerPirata::Resume() {
    if (qntHit < 3) {
        timeToRoll = 2.0f;
    } else if (qntHit > 3) {
        timeToRoll = 1.0f;
    }
    if (time < timeToRoll) {
        if (!rollChance) time += engine::Time::deltaTime();
        return;
    }
    if (!rollChance && RollChance()) StartRoutine(Cambalear(timeToShake));
    // Cleared whether or not the roll succeeded, so the next one is a full interval away.
    time = 0.0f;
}

// With no hits there is never a sway. Otherwise the stored count is first capped at qntHitLimit.
// For example, 6 hits with a limit of 4 become 4, chance becomes five times increceChance and the
// sway lasts 4 seconds; 2 hits give three times increceChance and 2 seconds.
bool DesequilibraPlayerPirata::RollChance() {
    if (qntHit <= 0) return false;
    qntHit = std::min(qntHit, qntHitLimit);
    chance = increceChance * (qntHit + 1);
    timeToShake = qntHit < 3 ? 2.0f : (qntHit == 3 ? 3.0f : 4.0f);
    if (engine::Random::Range(0, 100) <= chance) return true;
    rollChance = false;
    time = 0.0f;
    return false;
}

// Stops the walk, hides the target marker and switches off both canvas raycasters, so the
// interface takes no touches during the sway. Restore has to undo each of these.
void DesequilibraPlayerPirata::Unbalance() {
    engine::SceneObject* character = gm ? gm->activatedPlayer.get() : nullptr;
    if (character) {
        if (auto* follower = character->GetComponent<AILerp_Modify>()) follower->canMove = false;
    }
    if (gm && gm->targetPlayer) gm->targetPlayer->SetActive(false);
    if (engine::Animator* anim = AnimOf(character)) {
        anim->SetBool("moving", false);
        anim->SetBool("cantMove", true);
        anim->SetBool("accelerometer", true);
    }
    if (pirataBarcoAnim) pirataBarcoAnim->SetTrigger("ativa");
    if (gm && gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(false);
    if (gm && gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(false);
    rollChance = true;
}

// Reverses Unbalance except for the moving flag, which stays false, and rollChance, which the
// callers clear themselves. It also lifts the click block.
void DesequilibraPlayerPirata::Restore() {
    if (!gm) return;
    if (gm->evntClick) gm->evntClick->blockClick = false;
    engine::SceneObject* character = gm->activatedPlayer.get();
    if (character) {
        if (auto* follower = character->GetComponent<AILerp_Modify>()) follower->canMove = true;
    }
    if (gm->targetPlayer) gm->targetPlayer->SetActive(true);
    if (engine::Animator* anim = AnimOf(character)) {
        anim->SetBool("cantMove", false);
        anim->SetBool("accelerometer", false);
    }
    if (gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(true);
    if (gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(true);
}

engine::Routine DesequilibraPlayerPirata::Cambalear(float seconds) {
    Unbalance();
    if (!bossPirata || !bossPirata->start) co_return;
    co_await engine::Wait::Seconds(seconds);
    Restore();
    // The timer starts from zero once the sway is over, so a full interval passes before the next
    // roll.
    time = 0.0f;
    rollChance = false;
}

void DesequilibraPlayerPirata::TestDesequilibrio() { Unbalance(); }

// Clears rollChance itself because Restore does not, and the timer stands still while it is set.
void DesequilibraPlayerPirata::TestEquilibrio() {
    Restore();
    rollChance = false;
}

}  // namespace game

// The two test methods are registered by name, so a sway can be switched on and off without a
// roll.
ORVIK_REGISTER_COMPONENT(game::DesequilibraPlayerPirata, "DesequilibraPlayerPirata", s) {
    using T = game::DesequilibraPlayerPirata;
    s.field("qntHitLimit", &T::qntHitLimit)
        .field("pirataBarcoAnim", &T::pirataBarcoAnim)
        .field("increceChance", &T::increceChance)
        .field("qntHit", &T::qntHit)
        .field("timeToShake", &T::timeToShake)
        .field("timeToRoll", &T::timeToRoll)
        .field("chance", &T::chance)
        .field("time", &T::time)
        .field("rollChance", &T::rollChance)
        .method("TestDesequilibrio", &T::TestDesequilibrio)
        .method("TestEquilibrio", &T::TestEquilibrio);
}
