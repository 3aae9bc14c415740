#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// An area (tag "changePassos") whose footstep sounds replace the main character's footsteps
// when he walks into it. Pure data: the character's trigger handling reads it.
class AudioPassosTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("AudioPassosTrigger")
  public:
    std::vector<std::shared_ptr<engine::AudioClip>> passosAudio;
};

}  // namespace game
