#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/serialize/EnumNames.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

// A scroll area: the content rectangle moves inside the viewport as the pointer drags it,
// keeps gliding after release (inertia), springs back (Elastic) or stops (Clamped) at the
// ends, and keeps its scroll bars in step. The normalised position is 0 at the left / bottom
// end and 1 at the right / top end.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ORVIK_COMPONENT("ScrollRect")
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<Vector2> onValueChanged;

    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    RectTransform* viewRect() const;
    // Content and view rectangles in the viewport's local space.
    Rect viewBounds() const;
    Rect contentBounds() const;
    // How far the content lies beyond the ends (0 inside), per axis.
    Vector2 overshoot(Vector2 delta = {0, 0}) const;
    void moveContent(Vector2 delta);
    Vector2 pointerInView(const PointerEventData& e) const;
    void syncScrollbars();
    void setNormalized(int axis, float v);
    float normalized(int axis) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 lastContentPos_;
    bool syncing_ = false;
    int hListener_ = 0;
    int vListener_ = 0;
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::ScrollMovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2});
