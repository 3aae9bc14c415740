/*
 * Carries a character across a climbing spot by moving a landing point to the far side of the box
 * and sending the character's path follower there. DetermineDirection begins the climb, takes
 * input away and stores the climber's components; EndJump then uses those stored components to
 * wait for the end of the path and give input back. The two calls therefore belong together, in
 * that order.
 */
#include "game/characters/ClimberTrigger.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/audio/SoundController.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerController.h"
#include "game/movement/TargetMover_Touch.h"

namespace game {

using engine::Vector3;
using engine::Wait::NextFrame;

namespace {

// Gap between the edge of the box and the landing point, so that the climber ends outside the box.
constexpr float kClimbMarginY = 0.75f;

}  // namespace

// Only a strictly larger vertical part decides. For example (0.6, 0.8) gives Top and (0.6, -0.8)
// gives Bottom, while (0.8, 0.6), an exact tie or a zero vector returns previous.
ClimberTrigger::Direction ClimberTrigger::DecideDirection(Vector3 toTarget, Direction previous) {
    if (std::abs(toTarget.x) < std::abs(toTarget.y))
        return toTarget.y > 0.0f ? Direction::Top : Direction::Bottom;
    return previous;
}

// Only z is kept from the landing point, because x and y are worked out from the box at each
// vertical climb.
void ClimberTrigger::Awake() {
    if (destinationPos) newDestination.z = destinationPos->transform().position().z;
    boxCollider2D = gameObject().GetComponent<engine::BoxCollider2D>();
    if (!destinationPos)
        engine::Log::Error("erro " + gameObject().path() +
                           ": ClimberTrigger has no destinationPos; nobody can climb here");
}

// Fills only what is still empty, so it can be called at the start of every entry point.
void ClimberTrigger::TakeReferences() {
    if (!gm) gm = GameMaster::Instance();
    if (gm && !targetPlayer) targetPlayer = gm->targetPlayer;
}

// Children without a particle system are skipped.
void ClimberTrigger::SetEffects(engine::SceneObject& character, bool playing) {
    for (engine::Transform* child : character.transform().children()) {
        auto* effect = child->gameObject().GetComponent<engine::ParticleSystem>();
        if (!effect) continue;
        if (playing) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
}

void ClimberTrigger::DetermineDirection(engine::SceneObject& player) {
    TakeReferences();
    // Leaves before input is taken away, so a badly set up spot does not hold the player still.
    if (!boxCollider2D || !destinationPos) {
        engine::Log::Error("erro " + gameObject().path() +
                           ": the climbing spot needs its box and its destinationPos");
        return;
    }
    Vector3 toTarget = player.transform().position() - transform().position();
    // A player almost exactly on the spot's position gives no usable direction; the zero vector
    // avoids dividing by a tiny length and keeps the former side.
    toTarget = toTarget.magnitude() < 1e-5f ? Vector3{} : toTarget.normalized();
    direction = DecideDirection(toTarget, direction);
    const engine::Bounds area = boxCollider2D->bounds();
    // The landing point goes opposite the side the climber comes from. With a box centred at y 2
    // and a half height of 1.5, Bottom lands at 2 + 1.5 + 0.75 = 4.25 and Top at 2 - 1.5 - 0.75 =
    // -0.25. Front and Back leave the point where it is.
    if (direction == Direction::Bottom) {
        destinationPos->transform().setPosition(
            {area.center.x, area.center.y + area.extents.y + kClimbMarginY, newDestination.z});
    } else if (direction == Direction::Top) {
        destinationPos->transform().setPosition(
            {area.center.x, area.center.y - area.extents.y - kClimbMarginY, newDestination.z});
    }
    engine::Log::Debug(player.name() + " climbs " + gameObject().name());

    if (gm && gm->events) gm->events->CanMovePlayer(false);
    destinationSetter = player.GetComponent<engine::DestinationSetter>();
    controller = player.GetComponent<PlayerController>();
    lerp_Modify = player.GetComponent<AILerp_Modify>();
    const Vector3 at = destinationPos->transform().position();
    if (targetPlayer) {
        targetPlayer->transform().setPosition(at);
        if (auto* mover = targetPlayer->GetComponent<TargetMover_Touch>())
            mover->UpdatePosition(at);
    }
    // The setter's target is read after targetPlayer has been moved, so a setter that follows that
    // object yields the new landing place. Without a target the landing point itself is used.
    if (lerp_Modify) {
        const engine::Transform* target =
            destinationSetter ? destinationSetter->target.get() : nullptr;
        lerp_Modify->setDestination(target ? target->position() : at);
        lerp_Modify->SearchPath();
    }
    if (controller && controller->lunessa) SetEffects(player, false);
    if (lerp_Modify) {
        lerp_Modify->canMove = true;
        // The path just asked for has not ended yet, whatever the last walk left here.
        lerp_Modify->reachedEndOfPath = false;
    }
    if (climbAudio && gm && gm->soundController) gm->soundController->PlayAudio(climbAudio);
}

// Relies on the controller and follower stored by DetermineDirection. The effects stopped there
// for the lunessa character start again here, before the path has ended.
void ClimberTrigger::EndJump() {
    TakeReferences();
    if (controller && controller->lunessa) SetEffects(controller->gameObject(), true);
    StartRoutine(WaitEndOfPath());
}

// Polls once per frame and also ends if the follower is gone, so input still comes back. The
// follower is stopped before the player may move again.
engine::Routine ClimberTrigger::WaitEndOfPath() {
    while (lerp_Modify && !lerp_Modify->reachedEndOfPath) co_await NextFrame();
    if (lerp_Modify) lerp_Modify->canMove = false;
    if (gm && gm->events) gm->events->CanMovePlayer(true);
    engine::Log::Debug(gameObject().name() + ": the climb has ended");
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::ClimberTrigger, "ClimberTrigger", s) {
    using T = game::ClimberTrigger;
    s.field("destinationPos", &T::destinationPos)
        .field("direction", &T::direction)
        .field("climbAudio", &T::climbAudio)
        .method("EndJump", &T::EndJump);
}
