#include "game/progression/UnlockWorld.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::UnlockWorld, "UnlockWorld", s) {
    s.method("UseKeys", &game::UnlockWorld::UseKeys);
}

namespace game {

void UnlockWorld::UseKeys() {
    engine::Log::Warning("UnlockWorld.UseKeys: the hub books are not built yet");
}

}  // namespace game
