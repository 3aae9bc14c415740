#pragma once

#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class VideoPlayer;

// Moves every enabled video player's clock by the real frame time, before the frame steps.
class VideoSystem : public SceneSystem {
  public:
    explicit VideoSystem(Scene& scene);
    int order() const override { return 110; }

    void BeforeUpdate() override;

    void Add(VideoPlayer& p);
    void Remove(VideoPlayer& p);

  private:
    std::vector<VideoPlayer*> players_;  // by instance id
};

}  // namespace engine
