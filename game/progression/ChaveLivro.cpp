#include "game/progression/ChaveLivro.h"

ORVIK_REGISTER_COMPONENT(game::ChaveLivro, "ChaveLivro", s) {}
