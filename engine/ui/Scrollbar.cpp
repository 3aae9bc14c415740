/*
 * Turns pointer input into a value of 0..1 and shows it by setting the handle's anchors inside its
 * parent rectangle. Presses beside the handle and drags both end in setValue, which snaps the
 * value, moves the handle and then notifies. A drag relies on OnBeginDrag having stored the grab
 * offset that dragTo subtracts.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Canvas.h"

namespace engine {

// With 5 steps the stops are 0, 0.25, 0.5, 0.75 and 1, so 0.3 becomes 0.25. Testing for more than
// 1 also avoids dividing by zero.
float Scrollbar::snapped(float v) const {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) /
            static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = snapped(v);
    updateHandle();
}

void Scrollbar::setValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after snapping, so a drag within one step does not notify.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::setSize(float s) {
    size_ = Mathf::Clamp01(s);
    updateHandle();
}

RectTransform* Scrollbar::container() const {
    RectTransform* h = handleRect.get();
    return h ? h->parentRect() : nullptr;
}

// Value 0.5 and size 0.2 span 0.4..0.6 of the parent; a reversed bar mirrors this, so value 0
// spans 0.8..1. The zero size delta and position make the handle fill its anchors exactly, and
// must follow setAnchorsOnly, which does not keep the position.
void Scrollbar::updateHandle() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float lo = value_ * (1.0f - size_);
    float hi = lo + size_;
    if (reversed()) {
        float l = 1.0f - hi;
        hi = 1.0f - lo;
        lo = l;
    }
    Vector2 amin = horizontal() ? Vector2{lo, 0} : Vector2{0, lo};
    Vector2 amax = horizontal() ? Vector2{hi, 1} : Vector2{1, hi};
    h->setAnchorsOnly(amin, amax);
    h->setSizeDelta({0, 0});
    h->setAnchoredPosition({0, 0});
}

Vector2 Scrollbar::pointerInContainer(const PointerEventData& e) const {
    RectTransform* c = container();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!c || !canvas) return {};
    return c->WorldToLocal(canvas->ScreenToWorld(e.position).xy());
}

// Inverts updateHandle from the handle's centre: on a bar 200 long with size 0.2, a centre at 100
// gives (100 - 20) / 160 = 0.5. A handle filling the bar has no travel, so the drag is ignored.
void Scrollbar::dragTo(const PointerEventData& e) {
    RectTransform* c = container();
    if (!c) return;
    Rect r = c->rect();
    Vector2 p = pointerInContainer(e) - grabOffset_;
    float length = horizontal() ? r.width : r.height;
    float travel = length * (1.0f - size_);
    if (travel <= 0.0f) return;
    float along = horizontal() ? p.x - r.x : p.y - r.y;
    float v = (along - length * size_ * 0.5f) / travel;
    setValue(reversed() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    RectTransform* h = handleRect.get();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!h || !canvas) return;
    Vector2 world = canvas->ScreenToWorld(e.position).xy();
    if (h->ContainsWorldPoint(world)) return;
    // Pressing the bar beside the handle steps one handle size toward the pointer.
    Vector2 local = h->WorldToLocal(world);
    float side = horizontal() ? local.x : local.y;
    float step = (side > 0.0f) != reversed() ? size_ : -size_;
    setValue(value_ + step);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    grabOffset_ = {0, 0};
    RectTransform* h = handleRect.get();
    RectTransform* c = container();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!h || !c || !canvas || !IsInteractable()) return;
    Vector2 world = canvas->ScreenToWorld(e.pressPosition).xy();
    if (h->ContainsWorldPoint(world)) {
        Vector3 corners[4];
        h->GetWorldCorners(corners);
        // Opposite corners give the centre wherever the pivot is. Keeping the offset from it stops
        // the handle jumping to the pointer; a press outside the handle leaves the offset at zero.
        Vector2 centre = c->WorldToLocal(((corners[0] + corners[2]) * 0.5f).xy());
        grabOffset_ = c->WorldToLocal(world) - centre;
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    dragTo(e);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    updateHandle();
}

ORVIK_REGISTER_COMPONENT(engine::Scrollbar, "Scrollbar", s) {
    Selectable::DescribeSelectable(s);
    s.field("handleRect", &Scrollbar::handleRect)
        .field("direction", &Scrollbar::direction)
        .field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size_)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace engine
