#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The hub's book-unlocking controller.
// Only declared so far: its behaviour is built with its own subsystem.
class LivrosHubUnlock : public engine::Behaviour {
    ORVIK_COMPONENT("LivrosHubUnlock")
};

}  // namespace game
