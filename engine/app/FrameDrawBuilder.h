#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Scene;

// One whole frame of a scene for the application's screen size: the main camera's background,
// the world's sprites and particles through the main camera, then the canvases, then the
// developer overlay when it is on.
class FrameDrawBuilder {
  public:
    static void Build(Scene& scene, DrawList& out);
};

}  // namespace engine
