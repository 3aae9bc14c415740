/*
 * Teleports the tagged character. Awake finds it and the walk target, then each OnEnable moves
 * both to spawnStart with path following switched off.
 */
#include "game/movement/ChangePosition.h"

#include "engine/base/Log.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/movement/AILerp_Modify.h"

namespace game {

void ChangePosition::Awake() {
    player = scene().FindWithTag("Player");
    target = scene().FindWithTag("playerTarget");
}

void ChangePosition::OnEnable() {
    if (!spawnStart || !player) {
        engine::Log::Error("erro " + gameObject().name() +
                           ": ChangePosition needs spawnStart and a Player");
        // Switched off after a failure too, so enabling it again makes a new attempt.
        SetEnabled(false);
        return;
    }
    const engine::Vector3 spot = spawnStart->position();
    auto* follower = player->GetComponent<AILerp_Modify>();
    auto* setter = player->GetComponent<engine::DestinationSetter>();
    // Both off while moving, so neither pulls the character back to the old walk.
    if (follower) follower->SetEnabled(false);
    if (setter) setter->SetEnabled(false);
    // Follower, character and walk target all get the same spot. If one kept the old place, the
    // character could walk off as soon as the follower is enabled again.
    if (follower) follower->setDestination(spot);
    player->transform().setPosition(spot);
    if (target) target->transform().setPosition(spot);
    if (follower) follower->SetEnabled(true);
    if (setter) setter->SetEnabled(true);
    SetEnabled(false);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::ChangePosition, "ChangePosition", s) {
    using T = game::ChangePosition;
    s.field("spawnStart", &T::spawnStart).field("player", &T::player).field("target", &T::target);
}
