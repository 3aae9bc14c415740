#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The cannon-ball shield trigger of the pirate deck. A padlock that carries one holds its shield
// under its place object and waits for the shield to show again after it was taken.
// Only declared so far: the arena pieces are built with the pirate boss.
class BolaCanhaoTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("BolaCanhaoTrigger")
};

}  // namespace game
