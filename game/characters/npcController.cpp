#include "game/characters/npcController.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::npcController, "npcController", s) {
    s.field("anim", &game::npcController::anim).field("posLocal", &game::npcController::posLocal);
}

namespace game {

engine::Routine npcController::ActiveNPC(engine::Ref<engine::Transform> target) {
    engine::Log::Warning("npcController.ActiveNPC(" + name() + " to " +
                         (target ? target->gameObject().name() : std::string("nothing")) +
                         "): the NPC walkers are not built yet");
    co_return;
}

void npcController::Load() {
    engine::Log::Warning("npcController.Load(" + name() + "): the NPC walkers are not built yet");
}

engine::Routine npcController::WaitPathComplete() {
    engine::Log::Warning("npcController.WaitPathComplete(" + name() +
                         "): the NPC walkers are not built yet");
    co_return;
}

}  // namespace game
