/*
 * Lays out a row of child rectangles from left to right. Layout first collects the children that
 * count, then works out the space left inside padding and gaps, and last gives each child its size
 * and position while x moves along the row. The object is registered with CanvasSystem only while
 * enabled.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Layout() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> kids;
    for (Transform* t : transform().children()) {
        // Children switched off are left out, so they take neither a share of the width nor a gap.
        if (!t->gameObject().activeSelf()) continue;
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) kids.push_back(rt);
    }
    // With no children the gap count below, size() - 1, would wrap around.
    if (kids.empty()) return;
    Rect r = own->rect();
    float innerW =
        r.width - paddingLeft - paddingRight - spacing * static_cast<float>(kids.size() - 1);
    float innerH = r.height - paddingTop - paddingBottom;
    float x = paddingLeft;
    for (RectTransform* k : kids) {
        Rect kr = k->rect();
        float w = kr.width, h = kr.height;
        // Width 340, padding 10 on both sides, spacing 10 and three children leave 300, so each
        // gets 100 and they start at x = 10, 120 and 230.
        if (childControlWidth && childForceExpandWidth)
            w = innerW / static_cast<float>(kids.size());
        if (childControlHeight) h = childForceExpandHeight ? innerH : h;
        // Top-left anchors, so sizes are plain sizeDelta values.
        k->setAnchorsOnly({0, 1}, {0, 1});
        k->setSizeDelta({w, h});
        Vector2 pivot = k->pivot();
        // The position is that of the child's pivot, measured from the parent's top left: with
        // paddingTop 5, height 40 and pivot.y 0.5, y is -25 and the top edge sits at -5.
        k->setAnchoredPosition({x + pivot.x * w, -paddingTop - (1.0f - pivot.y) * h});
        x += w + spacing;
    }
}

void HorizontalLayoutGroup::OnEnable() { scene().system<CanvasSystem>().AddLayoutGroup(*this); }

void HorizontalLayoutGroup::OnDisable() {
    if (auto* s = scene().findSystem<CanvasSystem>()) s->RemoveLayoutGroup(*this);
}

ORVIK_REGISTER_COMPONENT(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup", s) {
    s.field("paddingLeft", &HorizontalLayoutGroup::paddingLeft)
        .field("paddingRight", &HorizontalLayoutGroup::paddingRight)
        .field("paddingTop", &HorizontalLayoutGroup::paddingTop)
        .field("paddingBottom", &HorizontalLayoutGroup::paddingBottom)
        .field("spacing", &HorizontalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
}

}  // namespace engine
