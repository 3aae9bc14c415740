#include "game/characters/Alavanca_BossPirata.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::Alavanca_BossPirata, "Alavanca_BossPirata", s) {
    s.method("MoveStatue", &game::Alavanca_BossPirata::MoveStatue);
}

namespace game {

void Alavanca_BossPirata::MoveStatue() {
    engine::Log::Warning("Alavanca_BossPirata.MoveStatue: the pirate deck is not built yet");
}

}  // namespace game
