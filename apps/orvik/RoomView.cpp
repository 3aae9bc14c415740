/*
 * Moves a running game into a named room for a screenshot. ShowRoom first steps the engine past
 * the opening, then searches the worlds, leaves only the one with the room active, rescans the
 * pathfinding and teleports the character. The scan follows the switch of worlds, so that it works
 * on the world now shown, and precedes the teleport.
 */
#include "RoomView.h"

#include "engine/app/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Below a room's centre: the rooms' floors lie in their lower half.
constexpr float kFloorBelowCentre = 2.2f;

void Run(engine::Engine& e, float seconds) {
    for (float t = 0; t < seconds; t += kDt) e.Step(kDt);
}

// Searches depth first and includes the root itself. When a name occurs twice, the first in child
// order wins.
engine::SceneObject* FindUnder(engine::SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children()) {
        if (auto* found = FindUnder(child->gameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

bool ShowRoom(engine::Engine& e, const std::string& room, std::string& error) {
    Run(e, 3.0f);  // the start of the game, the first fade
    game::GameMaster* gm = game::GameMaster::Instance();
    if (!gm || !gm->playerOrvik) {
        error = "the scene has no game master with a main character";
        return false;
    }
    engine::SceneObject* found = nullptr;
    int world = -1;
    // The loop ends at the first hit, so `world` stays the index of the world that holds the room;
    // without a hit its value is not used.
    for (size_t i = 0; i < gm->worlds.size() && !found; ++i) {
        if (!gm->worlds[i]) continue;
        found = FindUnder(*gm->worlds[i], room);
        world = static_cast<int>(i);
    }
    if (!found) {
        error = "no world holds a room named \"" + room + "\"";
        return false;
    }
    // Shown directly, whatever books are open: only that world's root is active.
    for (size_t i = 0; i < gm->worlds.size(); ++i) {
        if (gm->worlds[i]) gm->worlds[i]->SetActive(static_cast<int>(i) == world);
    }
    gm->worldNow = static_cast<game::WORLD>(world);
    e.scene().system<engine::PathfindingService>().Scan();
    const engine::Vector3 c = found->transform().position();
    const engine::Vector3 at{c.x, c.y - kFloorBelowCentre, 0};
    if (gm->targetPlayer) gm->targetPlayer->transform().setPosition(at);
    if (auto* mover = gm->playerOrvik->GetComponent<game::AILerp_Modify>())
        mover->Teleport(at, true);
    // Lets a second of frames pass after the jump before the caller goes on.
    Run(e, 1.0f);
    return true;
}
