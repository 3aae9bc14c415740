#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The thought balloon above a character: enabling it shows `img` for a while.
// Only declared so far, with what the tap detection sets before enabling it; showing, timing
// and fading are built with the balloons and tips.
class BalaoTip : public engine::Behaviour {
    ORVIK_COMPONENT("BalaoTip")
  public:
    std::shared_ptr<engine::Sprite> img;  // the picture to show
    bool forPlayer = false;
    bool dontActiveAnim = false;
};

}  // namespace game
