/*
 * Switches one list of scene objects off and another on in a single call, passing over empty
 * entries.
 */
#include "game/puzzles/DesativaObjectsTrigger.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

namespace game {

void DesativaObjectsTrigger::DesactvAll() {
    for (const auto& go : goDesactv) {
        if (go) go->SetActive(false);
    }
    // Runs after the hiding, so an object in both lists ends up active.
    for (const auto& go : goActive) {
        if (go) go->SetActive(true);
    }
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::DesativaObjectsTrigger, "DesativaObjectsTrigger", s) {
    using T = game::DesativaObjectsTrigger;
    s.field("goDesactv", &T::goDesactv)
        .field("goActive", &T::goActive)
        .method("DesactvAll", &T::DesactvAll);
}
