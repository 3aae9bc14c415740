#include "game/guidance/TutorialAcelerometer.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

namespace game {

void TutorialAcelerometer::ActvPensamento() {
    engine::Log::Warning("TutorialAcelerometer.ActvPensamento: the tilt hint is not built yet");
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::TutorialAcelerometer, "TutorialAcelerometer", s) {}
