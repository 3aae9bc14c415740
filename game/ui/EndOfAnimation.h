#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// An interface animation that closes its panel when it ends: its animation's last event calls
// OnAnimationFinished, which hides the object, closes the current panel and resumes the game.
class EndOfAnimation : public engine::Behaviour {
    ORVIK_COMPONENT("EndOfAnimation")
  public:
    void OnAnimationFinished();
};

}  // namespace game
