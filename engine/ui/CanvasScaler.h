#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/serialize/EnumNames.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sizes a canvas for the screen: with ScaleWithScreenSize the canvas keeps the reference
// resolution's proportions, matching the width (0), the height (1) or a log-blend between.
class CanvasScaler : public Behaviour {
    ORVIK_COMPONENT("CanvasScaler")
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ScaleFactorFor(Vector2 screen) const;
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});
