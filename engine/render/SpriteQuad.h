#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace engine {

// The four world corners of a sprite drawn on `t` around its pivot, optionally mirrored:
// bottom left, top left, top right, bottom right.
inline void SpriteWorldCorners(const Sprite& sprite, const Transform& t, bool flipX, bool flipY,
                               Vector3 out[4]) {
    Vector2 size = sprite.worldSize();
    float x0 = -sprite.pivot.x * size.x;
    float y0 = -sprite.pivot.y * size.y;
    float x1 = x0 + size.x;
    float y1 = y0 + size.y;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    out[0] = t.TransformPoint({x0, y0, 0});
    out[1] = t.TransformPoint({x0, y1, 0});
    out[2] = t.TransformPoint({x1, y1, 0});
    out[3] = t.TransformPoint({x1, y0, 0});
}

}  // namespace engine
