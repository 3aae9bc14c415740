#include "game/characters/cavaleiroNPC.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::cavaleiroNPC, "cavaleiroNPC", s) {
    s.field("endPos", &game::cavaleiroNPC::endPos);
}

namespace game {

engine::Routine cavaleiroNPC::ActiveNPC(engine::Ref<engine::Transform> target) {
    engine::Log::Warning("cavaleiroNPC.ActiveNPC(" + name() + " to " +
                         (target ? target->gameObject().name() : std::string("nothing")) +
                         "): the knight is not built yet");
    co_return;
}

}  // namespace game
