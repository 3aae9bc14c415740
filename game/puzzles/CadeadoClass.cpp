#include "game/puzzles/CadeadoClass.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::CadeadoClass, "CadeadoClass", s) {
    s.field("placedObject", &game::CadeadoClass::placedObject);
}
