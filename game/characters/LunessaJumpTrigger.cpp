#include "game/characters/LunessaJumpTrigger.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::LunessaJumpTrigger, "LunessaJumpTrigger", s) {
    s.field("makingJump", &game::LunessaJumpTrigger::makingJump);
}

namespace game {

void LunessaJumpTrigger::DetermineDirection(engine::Vector3 /*direction*/) {
    engine::Log::Warning("LunessaJumpTrigger.DetermineDirection(" + name() +
                         "): the jump points are not built yet");
}

void LunessaJumpTrigger::EndJump() {
    engine::Log::Warning("LunessaJumpTrigger.EndJump(" + name() +
                         "): the jump points are not built yet");
}

}  // namespace game
