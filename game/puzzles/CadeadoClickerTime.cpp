#include "game/puzzles/CadeadoClickerTime.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::CadeadoClickerTime, "CadeadoClickerTime", s) {
    s.field("timerMax", &game::CadeadoClickerTime::timerMax)
        .method("ClickedCadeadoTimer", &game::CadeadoClickerTime::ClickedCadeadoTimer);
}

namespace game {

void CadeadoClickerTime::ClickedCadeadoTimer() {
    engine::Log::Warning(
        "CadeadoClickerTime.ClickedCadeadoTimer: timed clickers are not built yet");
}

}  // namespace game
