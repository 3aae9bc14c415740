#include "game/ui/MenuSlider.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::MenuSlider, "MenuSlider", s) {}

namespace game {

void MenuSlider::moveToFast(int posToMove) {
    engine::Log::Warning("MenuSlider.moveToFast(" + std::to_string(posToMove) +
                         "): the book slider is not built yet");
}

}  // namespace game
