#include "game/guidance/CadeadoActvTips.h"

ORVIK_REGISTER_COMPONENT(game::CadeadoActvTips, "CadeadoActvTips", s) {}
