#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The hint of a padlock, shown after a number of taps in a row.
// Only declared so far: counting taps and showing the hint are built with the balloons and tips.
class Tips : public engine::Behaviour {
    ORVIK_COMPONENT("Tips")
  public:
    // A tap on the padlock (from the tap detection). Not built yet: it only says so in the log.
    void TipsClicked();
};

}  // namespace game
