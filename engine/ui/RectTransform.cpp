/*
 * Computes a rectangle from its parent's rectangle, anchors, pivot and sizeDelta, and keeps the
 * object's Transform in step. The position lives in the Transform; anchoredPosition is the local
 * position minus the anchor reference point. rect and anchorReference climb the ancestors on each
 * call, while the variants that take a rectangle let a relayout pass hand it down. A loaded
 * position waits in anchoredPositionOnLoad_ until applyPending turns it into a local position,
 * which anchoredPosition and relayoutIn request before they use the position.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

template <>
struct FieldCodec<PendingVector2> {
    static const char* label() { return "[x, y]"; }
    static void read(const Json& j, PendingVector2& out, const LoadContext& ctx,
                     const std::string& path) {
        // Success is judged by the error count not growing, so a value that was reported as bad is
        // not marked as set.
        size_t before = ctx.report ? ctx.report->errors.size() : 0;
        FieldCodec<Vector2>::read(j, out.value, ctx, path);
        if (!ctx.report || ctx.report->errors.size() == before) {
            out.set = true;
            out.fromFile = true;
        }
    }
    static void copy(PendingVector2& dst, const PendingVector2& src, const CloneContext&) {
        dst = src;
    }
    static Json write(const PendingVector2& v) { return FieldCodec<Vector2>::write(v.value); }
};

namespace {

// The layouts look rectangles up for every object on every frame: the class is final, so an
// exact type match finds it without a dynamic_cast walking each component's bases.
RectTransform* RectOf(const SceneObject& o) {
    for (const auto& c : o.components()) {
        Component& component = *c;
        if (typeid(component) == typeid(RectTransform))
            return static_cast<RectTransform*>(&component);
    }
    return nullptr;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? RectOf(p->gameObject()) : nullptr;
}

// The result is local to the pivot. A parent 400 wide with anchors 0.25 to 0.75 and sizeDelta.x 20
// gives 200 + 20 = 220, and pivot 0.5 puts x at -110. Without a parent rectangle sizeDelta is the
// whole size.
Rect RectTransform::rectWithin(const Rect* pr) const {
    Vector2 size = sizeDelta_;
    if (drivenByCanvas) {
        size = drivenSize;
    } else if (pr) {
        size = {pr->width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                pr->height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    if (drivenByCanvas) return rectWithin(nullptr);
    RectTransform* p = parentRect();
    if (!p) return rectWithin(nullptr);
    Rect pr = p->rect();
    return rectWithin(&pr);
}

Vector2 RectTransform::anchorReference() const {
    if (drivenByCanvas) return {0, 0};
    RectTransform* p = parentRect();
    if (!p) return {0, 0};
    const Rect pr = p->rect();
    return anchorReferenceIn(&pr);
}

// The reference is the point between the anchors at the pivot's fraction, in the parent's local
// space. For anchors 0 and 1, pivot 0.5 and a parent from x = -200 with width 400, it is 0.
Vector2 RectTransform::anchorReferenceIn(const Rect* pr) const {
    if (drivenByCanvas || !pr) return {0, 0};
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr->x + pr->width * ax, pr->y + pr->height * ay};
}

void RectTransform::applyPending() const {
    if (!anchoredPositionOnLoad_.set) return;
    auto* self = const_cast<RectTransform*>(this);
    // The mark is cleared first, so the value is applied once at most. It is dropped for a
    // canvas-driven rectangle, and for one without a parent rectangle unless it came from a file.
    self->anchoredPositionOnLoad_.set = false;
    if (drivenByCanvas || (!parentRect() && !anchoredPositionOnLoad_.fromFile)) return;
    self->setAnchoredPosition(anchoredPositionOnLoad_.value);
}

Vector2 RectTransform::anchoredPosition() const {
    applyPending();
    return transform().localPosition().xy() - anchorReference();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    // An explicit position replaces one still waiting from loading, which would otherwise
    // overwrite it later.
    anchoredPositionOnLoad_.set = false;
    Vector2 ref = anchorReference();
    Vector3 lp = transform().localPosition();
    transform().setLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
    lastAnchorReference_ = ref;
    placed_ = true;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
    setAnchoredPosition(v.xy());
    Vector3 lp = transform().localPosition();
    transform().setLocalPosition({lp.x, lp.y, v.z});
}

void RectTransform::setAnchorMin(Vector2 v) {
    if (v != anchorMin_) scene().noteLayoutChange();
    // The anchored position is read before the anchor changes and written back after, so the
    // offset stays and the object moves with its anchors. setAnchorMax, setAnchors and setPivot
    // work the same way.
    Vector2 a = anchoredPosition();
    anchorMin_ = v;
    setAnchoredPosition(a);
    relayoutChildren();
}

void RectTransform::setAnchorMax(Vector2 v) {
    if (v != anchorMax_) scene().noteLayoutChange();
    Vector2 a = anchoredPosition();
    anchorMax_ = v;
    setAnchoredPosition(a);
    relayoutChildren();
}

void RectTransform::setAnchors(Vector2 v) {
    if (v != anchorMin_ || v != anchorMax_) scene().noteLayoutChange();
    Vector2 a = anchoredPosition();
    anchorMin_ = anchorMax_ = v;
    setAnchoredPosition(a);
    relayoutChildren();
}

// Neither the local position nor the children are updated here, so the caller goes on to set size
// and position, as HorizontalLayoutGroup::Layout does. Otherwise the next relayoutIn shifts the
// object by the change in its reference point.
void RectTransform::setAnchorsOnly(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    scene().noteLayoutChange();
}

void RectTransform::setPivot(Vector2 v) {
    if (v != pivot_) scene().noteLayoutChange();
    Vector2 a = anchoredPosition();
    pivot_ = v;
    setAnchoredPosition(a);
    relayoutChildren();
}

void RectTransform::setSizeDelta(Vector2 v) {
    if (v != sizeDelta_) scene().noteLayoutChange();
    applyPending();
    sizeDelta_ = v;
    relayoutChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // This undoes the sum in rectWithin: for size 300 in a parent 400 wide with anchors 0.25 to
    // 0.75, sizeDelta.x becomes 100.
    Vector2 sd = sizeDelta_;
    if (axis == 0)
        sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(sd);
}

Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vector3 s) { transform().setLocalScale(s); }

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = transform().TransformPoint(out[i]);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    Vector3 z = transform().position();
    return transform().InverseTransformPoint({world.x, world.y, z.z}).xy();
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector3 s = transform().lossyScale();
    // A scale near zero has no usable inverse, so a flattened rectangle contains no point.
    if (std::abs(s.x) < 1e-9f || std::abs(s.y) < 1e-9f) return false;
    return rect().Contains(WorldToLocal(world));
}

void RectTransform::relayoutChildren() { relayoutChildrenIn(rect()); }

void RectTransform::relayoutChildrenIn(const Rect& mine) {
    for (Transform* child : transform().children())
        if (RectTransform* rt = RectOf(child->gameObject())) rt->relayoutIn(&mine);
}

void RectTransform::Relayout() {
    RectTransform* p = drivenByCanvas ? nullptr : parentRect();
    if (!p) {
        relayoutIn(nullptr);
        return;
    }
    const Rect pr = p->rect();
    relayoutIn(&pr);
}

void RectTransform::relayoutIn(const Rect* parent) {
    applyPending();
    Vector2 ref = anchorReferenceIn(parent);
    // The first pass only records the reference and keeps the present local position. Later the
    // object moves by the reference's change: when a parent with pivot 0.5 grows from 100 to 200
    // wide, a right-anchored child's reference goes from 50 to 100 and its x rises by 50.
    if (!placed_) {
        placed_ = true;
        lastAnchorReference_ = ref;
    } else if (ref != lastAnchorReference_) {
        Vector3 lp = transform().localPosition();
        transform().setLocalPosition(
            {lp.x + ref.x - lastAnchorReference_.x, lp.y + ref.y - lastAnchorReference_.y, lp.z});
        lastAnchorReference_ = ref;
    }
    relayoutChildrenIn(rectWithin(drivenByCanvas ? nullptr : parent));
}

// Fields bind to the members and not to the setters, so reading them moves nothing; the position
// is held back until applyPending.
ORVIK_REGISTER_COMPONENT(engine::RectTransform, "RectTransform", s) {
    s.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("anchoredPosition", &RectTransform::anchoredPositionOnLoad_);
}

}  // namespace engine
