#include "game/progression/LivrosHubUnlock.h"

ORVIK_REGISTER_COMPONENT(game::LivrosHubUnlock, "LivrosHubUnlock", s) {}
