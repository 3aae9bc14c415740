#include "game/progression/LivrosHubUnlock.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/progression/UnlockWorld.h"

ORVIK_REGISTER_COMPONENT(game::LivrosHubUnlock, "LivrosHubUnlock", s) {
    s.field("unlockWorlds", &game::LivrosHubUnlock::unlockWorlds);
}
