/*
 * Scrolls a content rectangle inside a viewport by changing its anchored position, measuring both
 * in the viewport's local space. The drag handlers place the content relative to the press point;
 * LateUpdate glides or springs it when no drag is on, samples its velocity during one, and reports
 * position changes. Scroll bars are tied both ways: syncScrollbars writes to them, and the
 * listeners added in OnEnable write back. The syncing_ flag keeps the two directions from
 * triggering each other.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : Rect{};
}

// Boxes all four corners, so content rotated against the viewport is still covered. An empty
// rectangle comes back without a view or content.
Rect ScrollRect::contentBounds() const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : corners) {
        Vector2 l = v->WorldToLocal(p.xy());
        x0 = std::min(x0, l.x), y0 = std::min(y0, l.y), x1 = std::max(x1, l.x),
        y1 = std::max(y1, l.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Gives the correction to add after a trial move by delta: with a view of 0..100, content at
// 20..220 gives x = -20, and at -150..50 gives +50. Content that fits is pulled to the left and
// top, so it gives 0 only when already there.
Vector2 ScrollRect::overshoot(Vector2 delta) const {
    Rect view = viewBounds();
    Rect c = contentBounds();
    c.x += delta.x;
    c.y += delta.y;
    Vector2 out{0, 0};
    auto axis = [](float vMin, float vMax, float cMin, float cMax) {
        // Content smaller than the view sticks to the view's start (left / top).
        float size = cMax - cMin;
        if (size <= vMax - vMin) return vMin - cMin;
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    };
    out.x = axis(view.xMin(), view.xMax(), c.xMin(), c.xMax());
    // Vertically the content sits at the top when smaller.
    float size = c.height;
    // Larger content leaves no gap at the top nor, failing that, at the bottom.
    if (size <= view.height || c.yMax() < view.yMax())
        out.y = view.yMax() - c.yMax();
    else if (c.yMin() > view.yMin())
        out.y = view.yMin() - c.yMin();
    return out;
}

void ScrollRect::moveContent(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    // An overshoot correction can be nonzero on a switched-off axis, so the flags are applied here
    // even after OnDrag has applied them.
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->setAnchoredPosition(c->anchoredPosition() + delta);
}

// Divides the length hidden before the left or bottom edge by the possible travel: a view of
// 0..100 and content at -50..250 give 50 / 200 = 0.25. Content pulled past an end gives a result
// outside 0..1.
float ScrollRect::normalized(int axis) const {
    Rect view = viewBounds();
    Rect c = contentBounds();
    float travel = axis == 0 ? c.width - view.width : c.height - view.height;
    if (travel <= 0.0f) return 0.0f;
    float offset = axis == 0 ? view.xMin() - c.xMin() : view.yMin() - c.yMin();
    return offset / travel;
}

// Inverts normalized(): in that example v = 0.25 puts the left edge at 0 - 0.25 * 200 = -50. v is
// not clamped here, and the axis flags are not consulted.
void ScrollRect::setNormalized(int axis, float v) {
    Rect view = viewBounds();
    Rect c = contentBounds();
    float travel = axis == 0 ? c.width - view.width : c.height - view.height;
    if (travel <= 0.0f) return;
    float wantMin = (axis == 0 ? view.xMin() : view.yMin()) - v * travel;
    float delta = wantMin - (axis == 0 ? c.xMin() : c.yMin());
    RectTransform* ct = content.get();
    if (!ct || delta == 0.0f) return;
    ct->setAnchoredPosition(ct->anchoredPosition() +
                            (axis == 0 ? Vector2{delta, 0} : Vector2{0, delta}));
    // Recorded now so that LateUpdate does not take this move for a new one and notify twice.
    lastContentPos_ = ct->anchoredPosition();
    syncScrollbars();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::horizontalNormalizedPosition() const { return normalized(0); }
void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
float ScrollRect::verticalNormalizedPosition() const { return normalized(1); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

Vector2 ScrollRect::pointerInView(const PointerEventData& e) const {
    RectTransform* v = viewRect();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!v || !canvas) return {};
    return v->WorldToLocal(canvas->ScreenToWorld(e.position).xy());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    // From where the press began, so the content keeps exactly under the finger.
    PointerEventData start = e;
    start.position = e.pressPosition;
    pointerStart_ = pointerInView(start);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    Vector2 pointerDelta = pointerInView(e) - pointerStart_;
    Vector2 target = contentStart_ + pointerDelta;
    // Worked out from the drag's start, not the last event, so the Elastic halving does not build
    // up: a pointer 40 units past an end leaves the content 20 past.
    Vector2 delta = target - c->anchoredPosition();
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vector2 over = overshoot(delta);
    if (movementType == ScrollMovementType::Clamped) {
        delta += over;
    } else if (movementType == ScrollMovementType::Elastic) {
        // Rubber band: past the ends the content follows the pointer half as far.
        delta += over * 0.5f;
    }
    moveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 over = overshoot();
    if (!dragging_ && dt > 0.0f) {
        Vector2 delta{0, 0};
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            float o = axis == 0 ? over.x : over.y;
            float& d = axis == 0 ? delta.x : delta.y;
            if (movementType == ScrollMovementType::Elastic && o != 0.0f) {
                // Critically damped return over `elasticity` seconds.
                float t = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
                // Each frame closes dt / elasticity of the remaining gap, a fifth for 0.02 s at
                // 0.1. The 1e-3 floor prevents division by zero.
                d = o * t;
                vel = 0.0f;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.135, a speed of 100 drops to 13.5.
                vel *= std::pow(decelerationRate, dt);
                if (std::abs(vel) < 1.0f) vel = 0.0f;
                d = vel * dt;
            } else {
                vel = 0.0f;
            }
        }
        if (movementType == ScrollMovementType::Clamped) delta += overshoot(delta);
        if (delta != Vector2{0, 0}) moveContent(delta);
    }
    Vector2 pos = c->anchoredPosition();
    // Must come before lastContentPos_ is updated below, or the measured travel would be zero.
    // Blending by dt * 10 smooths the speed that the glide starts with on release.
    if (dragging_ && inertia && dt > 0.0f) {
        Vector2 v = (pos - lastContentPos_) / dt;
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
    }
    if (pos != lastContentPos_) {
        lastContentPos_ = pos;
        syncScrollbars();
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

// setValue runs a bar's listener, which does nothing while syncing_ is set; otherwise a bar with
// steps would snap the content to its nearest step. A view of 100 over content of 400 gives a
// handle size of 0.25.
void ScrollRect::syncScrollbars() {
    if (syncing_) return;
    syncing_ = true;
    Rect view = viewBounds();
    Rect c = contentBounds();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->setSize(c.width > 0.0f ? Mathf::Clamp01(view.width / c.width) : 1.0f);
        h->setValue(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->setSize(c.height > 0.0f ? Mathf::Clamp01(view.height / c.height) : 1.0f);
        v->setValue(verticalNormalizedPosition());
    }
    syncing_ = false;
}

// While a listener applies a bar's value, syncing_ makes syncScrollbars return at once, so the bar
// being moved is not written back to.
void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar.get())
        hListener_ = h->onValueChanged.AddListener([this](float v) {
            if (!syncing_) {
                syncing_ = true;
                setHorizontalNormalizedPosition(v);
                syncing_ = false;
            }
        });
    if (Scrollbar* v = verticalScrollbar.get())
        vListener_ = v->onValueChanged.AddListener([this](float x) {
            if (!syncing_) {
                syncing_ = true;
                setVerticalNormalizedPosition(x);
                syncing_ = false;
            }
        });
    if (content) lastContentPos_ = content->anchoredPosition();
}

// The listeners capture this, so they are removed here. Their ids belong to the bars referenced at
// OnEnable, so change those references only while disabled.
void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar.get()) h->onValueChanged.RemoveListener(hListener_);
    if (Scrollbar* v = verticalScrollbar.get()) v->onValueChanged.RemoveListener(vListener_);
    dragging_ = false;
    velocity_ = {0, 0};
}

ORVIK_REGISTER_COMPONENT(engine::ScrollRect, "ScrollRect", s) {
    s.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace engine
