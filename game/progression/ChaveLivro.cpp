#include "game/progression/ChaveLivro.h"

#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::ChaveLivro, "ChaveLivro", s) {}
