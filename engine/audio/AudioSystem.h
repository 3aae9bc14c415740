#pragma once

#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class AudioSource;
class Scene;

// Moves the play clocks of every enabled audio source by the real frame time, before the frame
// steps, so a sound that ended since the last frame reads as stopped in Update.
class AudioSystem : public SceneSystem {
  public:
    explicit AudioSystem(Scene& scene);
    int order() const override { return 100; }

    void BeforeUpdate() override;

    void Add(AudioSource& s);
    void Remove(AudioSource& s);

  private:
    std::vector<AudioSource*> sources_;  // by instance id
};

}  // namespace engine
