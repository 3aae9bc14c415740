#include "game/characters/BolaCanhaoTrigger.h"

ORVIK_REGISTER_COMPONENT(game::BolaCanhaoTrigger, "BolaCanhaoTrigger", s) {}
