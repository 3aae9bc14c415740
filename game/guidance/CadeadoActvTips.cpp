#include "game/guidance/CadeadoActvTips.h"

#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::CadeadoActvTips, "CadeadoActvTips", s) {}
