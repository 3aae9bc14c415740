/*
 * Works out a canvas scale, either the fixed factor or one taken from the ratio of the screen to
 * the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Blend in log space so that matching halfway treats doubling and halving alike.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1280x720 reference, a 2560x720 screen gives logW 1 and logH 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::pow(2.0f, logW + (logH - logW) * m);
}

ORVIK_REGISTER_COMPONENT(engine::CanvasScaler, "CanvasScaler", s) {
    s.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace engine
