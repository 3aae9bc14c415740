#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class CanvasSystem;

// Turns the canvases into screen commands, after the world: canvases in drawing order, and in
// each the graphics depth first in sibling order.
class CanvasDrawBuilder {
  public:
    static void Build(const CanvasSystem& canvases, DrawList& out);
    static void BuildCanvas(const Canvas& canvas, DrawList& out);
};

}  // namespace engine
