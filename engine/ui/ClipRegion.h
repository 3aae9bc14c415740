#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class SceneObject;

// The screen area that masks above an interface object leave visible.
class ClipRegion {
  public:
    // The intersection of the masks' rectangles above `obj` (its own mask excluded);
    // false when nothing clips.
    static bool Find(const SceneObject& obj, const Canvas& canvas, ScreenRect& out);
    static bool Allows(const SceneObject& obj, const Canvas& canvas, Vector2 screenPoint);
};

}  // namespace engine
