#include "game/director/Events.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

namespace game {

namespace {

void NotBuilt(const char* operation) {
    engine::Log::Warning(std::string("Events.") + operation +
                         ": the event director is not built yet");
}

}  // namespace

void Events::CanMovePlayer(bool) { NotBuilt("CanMovePlayer"); }
void Events::ChangeScene(InfosTrigger&) { NotBuilt("ChangeScene"); }
void Events::ChangePosition(InfosTrigger&) { NotBuilt("ChangePosition"); }
void Events::CatchChave() { NotBuilt("CatchChave"); }

engine::Routine Events::Focus(bool, engine::Vector3) {
    NotBuilt("Focus");
    co_return;
}

engine::Routine Events::FocusTimed(float, engine::Vector3) {
    NotBuilt("FocusTimed");
    co_return;
}

void Events::CallTutorial(const std::string& tutorial, bool, const std::function<void()>&) {
    engine::Log::Warning("Events.CallTutorial(\"" + tutorial +
                         "\"): the event director is not built yet");
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::Events, "Events", s) {}
