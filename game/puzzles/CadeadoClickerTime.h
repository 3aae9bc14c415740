#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// A timed clicker on a padlock: tapping it opens the padlock's passage for a while.
// Only declared so far: the timer is built with the padlock variants.
class CadeadoClickerTime : public engine::Behaviour {
    ORVIK_COMPONENT("CadeadoClickerTime")
  public:
    // Seconds the padlock's passage stays open; 0 or less: no limit. The padlock copies it into
    // the passage when it unlocks.
    int timerMax = 0;

    // A tap on the padlock (from the tap detection). Not built yet: it only says so in the log.
    void ClickedCadeadoTimer();
};

}  // namespace game
