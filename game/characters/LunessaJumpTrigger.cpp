/*
 * Carries Lunessa over a gap next to a padlock. DetermineDirection picks a side, DetermineJump
 * places the landing point beyond the box, and MakeJump starts her path together with two
 * routines, one guarding the target and one swelling her figure. EndJump starts the last routine,
 * which waits for the end of the path and gives control back. `makingJump` is true from the start
 * to the landing and keeps a second jump from starting. Apart from the jump, Step blocks the
 * passage while Lunessa is not active.
 */
#include "game/characters/LunessaJumpTrigger.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundController.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/movement/PlayerController.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/CadeadoClass.h"

// EndJump is registered by name so that it can be called from outside the code. The methods below
// do not call it, yet the routine it starts is what clears `makingJump`, so a jump ends only after
// that call.
ORVIK_REGISTER_COMPONENT(game::LunessaJumpTrigger, "LunessaJumpTrigger", s) {
    using T = game::LunessaJumpTrigger;
    s.field("xPos", &T::xPos)
        .field("yPos", &T::yPos)
        .field("destinationPos", &T::destinationPos)
        .field("direction", &T::direction)
        .field("restScale", &T::restScale)
        .field("swellScale", &T::swellScale)
        .field("landingAudio", &T::landingAudio)
        .field("makingJump", &T::makingJump)
        .field("directAnim", &T::directAnim)
        .method("EndJump", &T::EndJump);
}

namespace game {

using engine::Vector3;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

// Space in world units between the box's edge and the landing point, so that she lands clear of
// the box.
constexpr float kJumpMarginX = 1.1f;
constexpr float kJumpMarginY = 0.75f;
constexpr int kJumpEffect = 3;
constexpr int kJumpActionLayer = 1;
// A squared distance: 1e-10 stands for 0.00001 units, enough to ignore rounding.
constexpr float kJumpSamePlace = 1e-10f;
constexpr float kJumpSwellHold = 0.2f;

}  // namespace

// `xPos` and `yPos` tie the jump to one axis, and `xPos` wins when both are set. Otherwise the
// longer part decides: (3, -1) gives Front and (1, -2) gives Bottom. Equal lengths, as in (2, 2),
// keep the previous direction. On the chosen axis zero counts as negative, so it gives Back or
// Bottom.
LunessaJumpTrigger::Direction LunessaJumpTrigger::DecideDirection(Vector3 toTarget, bool xPos,
                                                                  bool yPos, Direction previous) {
    const auto byX = [&] { return toTarget.x > 0.0f ? Direction::Front : Direction::Back; };
    const auto byY = [&] { return toTarget.y > 0.0f ? Direction::Top : Direction::Bottom; };
    if (xPos) return byX();
    if (yPos) return byY();
    const float ax = std::abs(toTarget.x);
    const float ay = std::abs(toTarget.y);
    if (ax > ay) return byX();
    if (ax < ay) return byY();
    return previous;
}

// Puts the landing outside the box on the side belonging to the direction, centred on the other
// axis. For a box at (10, 4) with extents (2, 1), Front gives x = 10 - 2 - 1.1 = 6.9 with y = 4,
// and Top gives y = 4 - 1 - 0.75 = 2.25 with x = 10. The third value is the angle for the
// animator.
LunessaJumpTrigger::Landing LunessaJumpTrigger::LandingFor(const engine::Bounds& area,
                                                           Direction from) {
    const Vector3 c = area.center;
    const Vector3 e = area.extents;
    switch (from) {
        case Direction::Front:
            return {c.x - e.x - kJumpMarginX, c.y, 360.0f};
        case Direction::Back:
            return {c.x + e.x + kJumpMarginX, c.y, 180.0f};
        case Direction::Top:
            return {c.x, c.y - e.y - kJumpMarginY, 90.0f};
        case Direction::Bottom:
            return {c.x, c.y + e.y + kJumpMarginY, 270.0f};
    }
    // Reached only by a value outside the four directions.
    return {c.x, c.y, 360.0f};
}

void LunessaJumpTrigger::Awake() {
    // Keeps the depth set in the scene, because DetermineJump later replaces only x and y.
    if (destinationPos) newDestination.z = destinationPos->transform().position().z;
    boxCollider2D = gameObject().GetComponent<engine::BoxCollider2D>();
    cadeadoClass = gameObject().GetComponent<CadeadoClass>();
    if (!destinationPos)
        engine::Log::Error("erro " + gameObject().path() +
                           ": LunessaJumpTrigger has no destinationPos; she cannot jump here");
}

// Fills only what is still empty, so it can be called at every step and picks up objects that
// appear later. Without a game master or Lunessa it stops early and the next call tries again.
void LunessaJumpTrigger::TakeReferences() {
    if (!gm) gm = GameMaster::Instance();
    if (!gm) return;
    if (!targetPlayer) targetPlayer = gm->targetPlayer;
    engine::SceneObject* lunessa = gm->playerLunessa.get();
    if (!lunessa) return;
    if (!destinationSetterLunessa)
        destinationSetterLunessa = lunessa->GetComponent<engine::DestinationSetter>();
    if (!lerp_ModifyLunessa) lerp_ModifyLunessa = lunessa->GetComponent<AILerp_Modify>();
    if (!lunessaController) lunessaController = lunessa->GetComponent<PlayerController>();
}

// The references come first because the subscription needs `gm`. OnDisable removes the same object
// and method pair.
void LunessaJumpTrigger::OnEnable() {
    TakeReferences();
    if (gm) gm->Resume.Add(*this, &LunessaJumpTrigger::Step);
}

void LunessaJumpTrigger::OnDisable() {
    if (gm) gm->Resume.Remove(*this, &LunessaJumpTrigger::Step);
}

// Keeps the passage blocked while Lunessa is inactive and open while she is active. Once the
// padlock holds an object, the block is left as it is.
void LunessaJumpTrigger::Step() {
    TakeReferences();
    if (!cadeadoClass || cadeadoClass->hasPlacedObject() || !gm || !gm->playerLunessa) return;
    engine::SceneObject* block = cadeadoClass->blockPassage.get();
    if (!block) return;
    const bool stand = !gm->playerLunessa->activeSelf();
    // Leaves when nothing changes, so the paths are scanned again only when the block really
    // switches.
    if (block->activeSelf() == stand) return;
    block->SetActive(stand);
    // Paths must see the gap open or shut at once.
    if (auto* nav = scene().findSystem<engine::PathfindingService>()) nav->Scan();
}

void LunessaJumpTrigger::DetermineDirection(Vector3 toTarget) {
    // The old direction is passed in so that a tie between the axes can fall back on it.
    direction = DecideDirection(toTarget, xPos, yPos, direction);
    Vector3 at;
    if (gm && gm->playerLunessa) at = gm->playerLunessa->transform().position();
    DetermineJump(at);
}

// Ignores its argument: the side comes from `direction`, which must be set before the call.
void LunessaJumpTrigger::DetermineJump(Vector3 /*position*/) {
    TakeReferences();
    if (!boxCollider2D || !destinationPos) {
        engine::Log::Error("erro " + gameObject().path() +
                           ": the jump point needs its box and its destinationPos");
        return;
    }
    const Landing landing = LandingFor(boxCollider2D->bounds(), direction);
    directAnim = landing.directAnim;
    // Done before the `makingJump` test, so a call during a jump still moves the landing point.
    // CheckPosTarget then sees that the target is no longer there and aims her path again.
    destinationPos->transform().setPosition({landing.x, landing.y, newDestination.z});
    if (makingJump) return;
    // Must be set before MakeJump, because CheckPosTarget runs only while it is true.
    makingJump = true;
    MakeJump();
}

Vector3 LunessaJumpTrigger::LandingPosition() const {
    return destinationPos ? destinationPos->transform().position() : Vector3{};
}

// Moves the player's target first and reads the setter's target afterwards, so if both are the
// same object the path gets the new place. Without a setter target the landing point is used
// directly.
void LunessaJumpTrigger::AimAtLanding() {
    const Vector3 at = LandingPosition();
    if (targetPlayer) {
        targetPlayer->transform().setPosition(at);
        if (auto* mover = targetPlayer->GetComponent<TargetMover_Touch>())
            mover->UpdatePosition(at);
    }
    if (lerp_ModifyLunessa) {
        const engine::Transform* target =
            destinationSetterLunessa ? destinationSetterLunessa->target.get() : nullptr;
        lerp_ModifyLunessa->setDestination(target ? target->position() : at);
        lerp_ModifyLunessa->SearchPath();
    }
}

// Looks through the children of Lunessa's object and skips those without particles. MakeJump stops
// the effects and EndJump starts them again.
void LunessaJumpTrigger::SetEffects(bool playing) {
    if (!gm || !gm->playerLunessa) return;
    for (engine::Transform* child : gm->playerLunessa->transform().children()) {
        auto* effect = child->gameObject().GetComponent<engine::ParticleSystem>();
        if (!effect) continue;
        if (playing) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
}

// Locks the player's input and hides the target before aiming, so that a touch does not send her
// elsewhere during the jump.
void LunessaJumpTrigger::MakeJump() {
    engine::Log::Debug(gameObject().name() + ": jump, facing " + std::to_string(directAnim));
    if (gm && gm->events) gm->events->CanMovePlayer(false);
    if (targetPlayer) targetPlayer->SetActive(false);
    if (lerp_ModifyLunessa) {
        lerp_ModifyLunessa->canMove = true;
        // Cleared before the new search: a value left from the last walk would make
        // WaitingEndOfPath finish at once.
        lerp_ModifyLunessa->reachedEndOfPath = false;
    }
    AimAtLanding();
    StartRoutine(CheckPosTarget());
    if (lunessaController) {
        lunessaController->CheckSpriteSide(directAnim);
        if (engine::Animator* anim = lunessaController->anim.get()) {
            anim->SetFloat("direction", directAnim);
            anim->SetTrigger("jump");
        }
    }
    SetEffects(false);
    if (lunessaController && lunessaController->audioScript)
        lunessaController->audioScript->PlayEffect(kJumpEffect);
    StartRoutine(ChangeSpritePos());
}

// Checks every frame that the target still lies on the landing point. Being 0.5 units off gives
// 0.25, far over the limit, and she is aimed again. Only x and y count, and the routine ends once
// `makingJump` is cleared.
engine::Routine LunessaJumpTrigger::CheckPosTarget() {
    while (makingJump) {
        if (targetPlayer) {
            const Vector3 at = targetPlayer->transform().position();
            const Vector3 landing = LandingPosition();
            const float dx = at.x - landing.x;
            const float dy = at.y - landing.y;
            if (dx * dx + dy * dy >= kJumpSamePlace) AimAtLanding();
        }
        co_await NextFrame();
    }
}

// Shows the height of the jump by scale: grow to `swellScale`, hold, shrink to `restScale`.
// MoveTowards limits the length of the whole vector to one unit per second, so growing from 1 to
// 1.5 on three axes covers 0.87 and takes about 0.87 seconds. It does not pass its goal, so both
// loops end exactly on it.
engine::Routine LunessaJumpTrigger::ChangeSpritePos() {
    if (!gm || !gm->playerLunessa) co_return;
    engine::Transform& figure = gm->playerLunessa->transform();
    const Vector3 swell{swellScale, swellScale, swellScale};
    const Vector3 rest{restScale, restScale, restScale};
    while (figure.localScale().x < swellScale) {
        figure.setLocalScale(
            Vector3::MoveTowards(figure.localScale(), swell, engine::Time::deltaTime()));
        co_await NextFrame();
    }
    co_await Seconds(kJumpSwellHold);
    while (figure.localScale().x > restScale) {
        figure.setLocalScale(
            Vector3::MoveTowards(figure.localScale(), rest, engine::Time::deltaTime()));
        co_await NextFrame();
    }
}

// Only begins the landing: the trigger and the effects come at once, while control waits for the
// routine.
void LunessaJumpTrigger::EndJump() {
    TakeReferences();
    if (lunessaController && lunessaController->anim)
        lunessaController->anim->SetTrigger("endJump");
    SetEffects(true);
    StartRoutine(WaitingEndOfPath());
}

// Until the path ends, target, `canMove` and facing are set again in every frame, so a change made
// elsewhere cannot leave her in the gap or turn her in the air.
engine::Routine LunessaJumpTrigger::WaitingEndOfPath() {
    while (lerp_ModifyLunessa && !lerp_ModifyLunessa->reachedEndOfPath) {
        if (targetPlayer) targetPlayer->transform().setPosition(LandingPosition());
        lerp_ModifyLunessa->canMove = true;
        if (lunessaController) {
            lunessaController->CheckSpriteSide(directAnim);
            if (lunessaController->anim) lunessaController->anim->SetFloat("direction", directAnim);
        }
        co_await NextFrame();
    }
    // Lets the landing clip finish before the player may move. The layer count is checked first,
    // so an animator without that second layer skips the wait.
    while (
        lunessaController && lunessaController->anim &&
        kJumpActionLayer < lunessaController->anim->layerCount() &&
        lunessaController->anim->GetCurrentAnimatorStateInfo(kJumpActionLayer).IsName("PousoJump"))
        co_await NextFrame();
    if (landingAudio && gm && gm->soundController) gm->soundController->PlayAudio(landingAudio);
    if (gm && gm->events) gm->events->CanMovePlayer(true);
    if (targetPlayer) targetPlayer->SetActive(true);
    // Ends CheckPosTarget and lets DetermineJump start the next jump.
    makingJump = false;
    // Leaving the padlock switched the character button back on; where she landed may be a
    // place only she may stand.
    if (gm && gm->changeCharacter && gm->playerLunessa &&
        Events::InLunessaOnlyArea(*gm->playerLunessa))
        gm->changeCharacter->SetEnabled(false);
    engine::Log::Debug(gameObject().name() + ": landed");
}

}  // namespace game
