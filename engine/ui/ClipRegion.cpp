/*
 * Gathers the enabled masks above an object into one screen rectangle and tests points against it.
 * Find climbs the parents and narrows the rectangle mask by mask, and Allows builds on its result.
 */
#include "engine/ui/ClipRegion.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool clips(const SceneObject& o) {
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled()) return true;
    if (auto* m = o.GetComponent<Mask>(); m && m->enabled()) return true;
    return false;
}
}  // namespace

bool ClipRegion::Find(const SceneObject& obj, const Canvas& canvas, ScreenRect& out) {
    bool any = false;
    for (const Transform* t = obj.transform().parent(); t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        if (!clips(o)) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Starts inverted so that the first corner sets all four bounds. The result is the upright
        // box around the corners, so a mask rotated on screen clips to more than its own shape.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& p : c) {
            Vector2 s = canvas.WorldToScreen(p);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
            y1 = std::max(y1, s.y);
        }
        ScreenRect r{x0, y0, x1 - x0, y1 - y0};
        // The first mask overwrites whatever the caller left in out; masks spanning x 0 to 100 and
        // 50 to 200 leave 50 to 100.
        out = any ? out.Intersect(r) : r;
        any = true;
        if (o.GetComponent<Canvas>() == &canvas) break;
    }
    return any;
}

bool ClipRegion::Allows(const SceneObject& obj, const Canvas& canvas, Vector2 p) {
    ScreenRect r;
    if (!Find(obj, canvas, r)) return true;
    // Points on the border count as inside.
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace engine
