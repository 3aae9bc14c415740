#include "game/guidance/BalaoTip.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::BalaoTip, "BalaoTip", s) {
    s.field("img", &game::BalaoTip::img)
        .field("forPlayer", &game::BalaoTip::forPlayer)
        .field("dontActiveAnim", &game::BalaoTip::dontActiveAnim);
}
