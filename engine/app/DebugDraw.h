#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

// World-space lines, boxes and labels for the developer overlay, placed on the screen through a
// camera and appended to a frame's draw list.
class DebugDraw {
  public:
    DebugDraw(const Camera& camera, DrawList& out) : camera_(camera), out_(out) {}

    void Line(Vector2 a, Vector2 b, Color color, float pixels = 2.0f);
    void Polyline(const std::vector<Vector3>& points, Color color, float pixels = 2.0f);
    // The outline of the box from `min` to `max`.
    void Box(Vector2 min, Vector2 max, Color color, float pixels = 2.0f);
    void FillBox(Vector2 min, Vector2 max, Color color);
    // Text at a screen point (pixels, origin bottom left), its upper left corner there.
    void ScreenLabel(Vector2 screen, const std::string& text, Color color,
                     float fontPixels = 16.0f);

    const Camera& camera() const { return camera_; }
    Vector2 ToScreen(Vector2 world) const;

  private:
    const Camera& camera_;
    DrawList& out_;
};

}  // namespace engine
