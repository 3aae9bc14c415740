#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The book list's horizontal strip of pages.
// Only declared so far, with the jump the backpack asks for; the strip is built with the
// interface shell.
class MenuSlider : public engine::Behaviour {
    ORVIK_COMPONENT("MenuSlider")
  public:
    // Jumps to page `posToMove` without animation. Not built yet: logs so.
    void moveToFast(int posToMove);
};

}  // namespace game
