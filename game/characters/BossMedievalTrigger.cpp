#include "game/characters/BossMedievalTrigger.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

namespace game {

void BossMedievalTrigger::AtivaBoss() {
    engine::Log::Warning("BossMedievalTrigger.AtivaBoss: the medieval boss is not built yet");
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BossMedievalTrigger, "BossMedievalTrigger", s) {}
