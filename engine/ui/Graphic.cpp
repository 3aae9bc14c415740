/*
 * Ties a graphic to its rectangle and its canvas, and from them answers hit tests and works out
 * the final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipRegion.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    // A graphic without a rectangle or a canvas above it cannot be hit.
    if (!rt || !c || !acceptsRaycasts()) return false;
    // The rectangle is tested in world space, while the masks below are tested with the original
    // screen point.
    if (!rt->ContainsWorldPoint(c->ScreenToWorld(screenPoint).xy())) return false;
    return ClipRegion::Allows(gameObject(), *c, screenPoint);
}

Color Graphic::drawColor() const {
    // Groups affect alpha only: a colour alpha of 0.8, tint alpha of 0.5 and group alpha of 0.5
    // give 0.2.
    float groupAlpha = CanvasGroup::EffectiveAlpha(gameObject());
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * groupAlpha};
}

void Graphic::OnEnable() {
    // Places a rectangle read from content before any game code moves it.
    if (RectTransform* rt = rectTransform()) rt->anchoredPosition();
}

}  // namespace engine
