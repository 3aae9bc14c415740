#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// A book key in a world. A padlock that is solved by its NPC may show it (activating the object
// and enabling this component).
// Only declared so far: flying to the backpack is built with the hub book and world buttons.
class ChaveLivro : public engine::Behaviour {
    ORVIK_COMPONENT("ChaveLivro")
};

}  // namespace game
