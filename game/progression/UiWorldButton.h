#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/WORLD.h"

namespace game {

// One entry of the book list: a world, its arrival point, and a target for dragged items.
// Only declared so far, with what a dragged item reads and calls; sending items to the world's
// slots and the swelling are built with the hub book and world buttons. Whether the entry is
// usable is its object's engine::Button being enabled.
class UiWorldButton : public engine::Behaviour {
    ORVIK_COMPONENT("UiWorldButton")
  public:
    engine::Ref<engine::SceneObject> posWorld;  // arrival point; its children are the drop slots
    WORLD worldButton = WORLD::Medieval;
    bool sended = false;                           // an item has just been sent to this world
    engine::Ref<engine::SceneObject> newUnlocked;  // the new-book mark
    // The entry's button that the world-change fade presses, disables and enables (optional).
    engine::Ref<engine::Button> bt_PnLivros;
    // The scenery loaded from "Cenarios/" when the player travels here, and its parent.
    std::string cenarioAtivar;
    engine::Ref<engine::Transform> cenarioTransform;

    // Sends an item to this entry's world. Not built yet: it only says so in the log, and the
    // item stays in its world.
    void PutMeInMyWorld(engine::SceneObject* obj);
    // Swells (true) or settles (false). Not built yet: it only says so in the log.
    void Bump(bool bumpMoment);
};

}  // namespace game
