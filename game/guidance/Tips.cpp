/*
 * Registers the Tips component with its balao field and its TipsClicked method, whose body writes
 * a warning to the log and changes no state.
 */
#include "game/guidance/Tips.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::Tips, "Tips", s) {
    s.field("balao", &game::Tips::balao);
    s.method("TipsClicked", &game::Tips::TipsClicked);
}

namespace game {

void Tips::TipsClicked() {
    engine::Log::Warning("Tips.TipsClicked: padlock hints are not built yet");
}

}  // namespace game
