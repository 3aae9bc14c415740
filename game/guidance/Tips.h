#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "game/guidance/BalaoTip.h"

namespace game {

// The hint of a padlock, shown after a number of taps in a row.
// Only declared so far: counting taps and showing the hint are built with the balloons and tips.
class Tips : public engine::Behaviour {
    ORVIK_COMPONENT("Tips")
  public:
    engine::Ref<BalaoTip> balao;  // the balloon the hint shows in

    // The hint's balloon is up (NPCs talk while it is).
    bool BalloonShown() const { return balao && balao->enabled(); }
    // A tap on the padlock (from the tap detection). Not built yet: it only says so in the log.
    void TipsClicked();
};

}  // namespace game
