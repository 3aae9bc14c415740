#include "game/characters/ClimberTrigger.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

namespace game {

void ClimberTrigger::DetermineDirection(engine::SceneObject& player) {
    engine::Log::Warning("ClimberTrigger.DetermineDirection(" + player.name() +
                         "): the climb points are not built yet");
}

void ClimberTrigger::EndJump() {
    engine::Log::Warning("ClimberTrigger.EndJump: the climb points are not built yet");
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::ClimberTrigger, "ClimberTrigger", s) {}
