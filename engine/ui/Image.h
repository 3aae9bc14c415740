#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite stretched over the object's rectangle (or fitted, keeping its proportions), or
// partly shown by fillAmount. In content the kind of image is "imageType" ("type" names the
// component).
class Image : public Graphic {
    ORVIK_COMPONENT("Image")
  public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0: from the left / bottom / top for radial fills.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // The rectangle actually covered (after preserveAspect), local to the pivot.
    Rect drawRect() const;
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3});
ORVIK_ENUM_NAMES(engine::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2},
                 {"Radial180", 3}, {"Radial360", 4});
