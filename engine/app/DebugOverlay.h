#pragma once

#include <functional>

#include "engine/render/DrawList.h"

namespace engine {

class DebugDraw;
class Scene;

// The developer overlay, drawn over the frame while switched on (F3 in the window; never on by
// default): the navigation grid's blocked cells, the colliders (solid in cyan, triggers in
// magenta), what the game's drawers add (paths, the camera's area) and the frame time. It shows
// content authors why a tap does nothing.
class DebugOverlay {
  public:
    // The game adds what the engine cannot know of; drawers are kept for the whole run.
    using Drawer = std::function<void(Scene&, DebugDraw&)>;
    static int AddDrawer(Drawer drawer);

    static bool enabled();
    static void SetEnabled(bool on);
    static void Toggle() { SetEnabled(!enabled()); }

    // The last frame's real duration, shown in the corner.
    static void SetFrameMilliseconds(float ms);
    static float frameMilliseconds();

    // Appends the overlay to a built frame of `scene`, when switched on.
    static void Append(Scene& scene, DrawList& out);
};

}  // namespace engine
