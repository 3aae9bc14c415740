#include "game/progression/LivrosHubUnlock.h"

#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::LivrosHubUnlock, "LivrosHubUnlock", s) {}
