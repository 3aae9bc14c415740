#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Where an NPC's visuals live: the prefab "NPC/Sprite_" + the NPC's object name.
std::string NpcVisualResource(const engine::SceneObject& npc);

// Makes the NPC's visual child from its prefab; logs the file and the error and returns null
// when the prefab cannot be read.
engine::SceneObject* CreateNpcVisual(engine::SceneObject& npc);

// Rescans the navigation grid of the NPC's scene, when it has one.
void RescanNpcGraph(engine::SceneObject& npc);

}  // namespace game
