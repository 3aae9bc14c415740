/*
 * Works out sizes for a sprite image: SetNativeSize changes the rectangle to match the sprite,
 * while drawRect leaves it alone and returns the part that the picture covers.
 */
#include "engine/ui/Image.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // Sprite pixels at 100 per unit are canvas units, as pictures are authored.
    float unitsPerPixel = 100.0f / sprite->pixelsPerUnit;
    // A sprite 200 pixels wide at 50 pixels per unit becomes 400 wide.
    Vector2 size{static_cast<float>(sprite->pixelWidth) * unitsPerPixel,
                 static_cast<float>(sprite->pixelHeight) * unitsPerPixel};
    // Joined anchors drop the parent's share of the size, so sizeDelta alone is the size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(size);
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite || sprite->pixelHeight <= 0 || r.height <= 0.0f) return r;
    float spriteRatio =
        static_cast<float>(sprite->pixelWidth) / static_cast<float>(sprite->pixelHeight);
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // A 200 x 100 sprite in a 100 x 100 rectangle has ratio 2 against 1, so the height shrinks to
    // 50. With pivot.y 0.5, y rises by 25 and the pivot keeps its relative place.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

ORVIK_REGISTER_COMPONENT(engine::Image, "Image", s) {
    Graphic::DescribeGraphic(s);
    s.field("sprite", &Image::sprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise);
    s.method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
