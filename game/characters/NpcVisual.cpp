/*
 * Builds an NPC's look from a prefab found by the object's name and refreshes the navigation grid
 * after an NPC has moved or gone. An NPC named Ana gets its visual from NPC/Sprite_Ana.
 */
#include "game/characters/NpcVisual.h"

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"

namespace game {

std::string NpcVisualResource(const engine::SceneObject& npc) { return "NPC/Sprite_" + npc.name(); }

engine::SceneObject* CreateNpcVisual(engine::SceneObject& npc) {
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return nullptr;
    std::string error;
    const std::string path = NpcVisualResource(npc);
    auto prefab = e->resources().Load<engine::Prefab>(path, error);
    if (!prefab) {
        engine::Log::Error("NPC " + npc.path() + ": " + path + ": " + error);
        return nullptr;
    }
    engine::SceneObject* visual = engine::Instantiate(prefab, &npc.transform());
    // A prefab saved inactive would otherwise give an invisible child whose animator does not run.
    if (visual) visual->SetActive(true);
    return visual;
}

void RescanNpcGraph(engine::SceneObject& npc) {
    if (auto* nav = npc.scene().findSystem<engine::PathfindingService>()) nav->Scan();
}

}  // namespace game
