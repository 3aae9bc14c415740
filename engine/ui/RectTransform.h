#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentName.h"
#include "engine/ui/Rect.h"

namespace engine {

// The anchored position a rectangle starts with, applied once its parent is known: (0, 0)
// unless the file says otherwise. A root rectangle (no parent rectangle) keeps its transform
// position unless the file names one.
struct PendingVector2 {
    Vector2 value;
    bool set = true;
    bool fromFile = false;
};

// The interface layout of an object, beside its Transform. The rectangle is placed inside the
// parent's rectangle by anchors (0..1 of the parent), a pivot (0..1 of itself), the pivot's
// offset from the anchors (`anchoredPosition`) and the size beyond the anchors (`sizeDelta`).
// Scale and rotation are the Transform's.
//
// The Transform's local position holds the pivot, so moving the transform (dragging a picture)
// and setting the anchored position agree; when the parent's rectangle changes size the
// anchored position is kept. The starting anchored position (content's "anchoredPosition",
// default (0, 0)) is applied when the rectangle is first used or laid out, so in content an
// interface object is placed by it rather than by "position".
class RectTransform final : public Component {
    ORVIK_COMPONENT("RectTransform")
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Both anchors at one point.
    void setAnchors(Vector2 v);
    // New anchors for a rectangle its owner places itself right after (a layout group's child,
    // a scrollbar's handle): the anchored position is not kept and nothing below is re-placed.
    void setAnchorsOnly(Vector2 min, Vector2 max);

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 v);

    // Local rectangle around the pivot (the pivot is at 0, 0).
    Rect rect() const;
    // The same, given the parent's rectangle (walks that already know it skip the recursion).
    Rect rectWithin(const Rect* parentRect) const;
    // Width and height along the axes.
    void SetSizeWithCurrentAnchors(int axis, float size);
    Vector3 localScale() const;
    void setLocalScale(Vector3 s);

    // Corners in world space: bottom left, top left, top right, bottom right. For a
    // screen-space canvas world space is screen pixels.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    // Whether a world (screen) point lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 world) const;
    // World point -> point in this rectangle's local space (pivot at 0, 0).
    Vector2 WorldToLocal(Vector2 world) const;

    // The parent's RectTransform, if any.
    RectTransform* parentRect() const;

    // Re-places this rectangle (and its children) after the parent's rectangle changed.
    void Relayout();

    // Content fields (read by the scene loader).
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    PendingVector2 anchoredPositionOnLoad_;

    // The root rectangle of a canvas is sized by its canvas, not by anchors.
    bool drivenByCanvas = false;
    Vector2 drivenSize{0, 0};

  private:
    Vector2 anchorReference() const;
    // The same with the parent's rectangle already known (null: no parent rectangle).
    Vector2 anchorReferenceIn(const Rect* parent) const;
    void applyPending() const;
    void relayoutChildren();
    // A relayout walks down the tree handing each level its rectangle, so no rectangle is
    // worked out again from the root for every descendant.
    void relayoutIn(const Rect* parent);
    void relayoutChildrenIn(const Rect& mine);

    mutable Vector2 lastAnchorReference_{0, 0};
    mutable bool placed_ = false;
};

}  // namespace engine
