#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class RenderQueue;
class Renderer;

// Turns the world's renderers into screen commands through a camera, back to front.
class WorldDrawBuilder {
  public:
    // Appends the world as `camera` sees it on a screen of the application's size.
    static void Build(const RenderQueue& queue, const Camera& camera, DrawList& out);
};

}  // namespace engine
