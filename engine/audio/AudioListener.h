#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Marks the object that hears the scene (the camera). The game is 2D, so where it stands does not
// change the sound; it carries the master volume.
class AudioListener : public Behaviour {
    ORVIK_COMPONENT("AudioListener")
  public:
    static float volume();
    static void setVolume(float v);
};

}  // namespace engine
