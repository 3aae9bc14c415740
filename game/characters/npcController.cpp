#include "game/characters/npcController.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::npcController, "npcController", s) {
    s.field("anim", &game::npcController::anim);
}
