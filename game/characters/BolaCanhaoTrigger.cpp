#include "game/characters/BolaCanhaoTrigger.h"

#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::BolaCanhaoTrigger, "BolaCanhaoTrigger", s) {}
