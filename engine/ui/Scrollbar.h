#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar with a handle: `value` (0..1) is where the handle sits along the bar and `size` (0..1)
// how much of the bar it covers. Dragging the handle or pressing the bar beside it moves it;
// changes run the value-changed handlers.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ORVIK_COMPONENT("Scrollbar")
  public:
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    int numberOfSteps = 0;  // 0: continuous
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

    float value_ = 0.0f;
    float size_ = 0.2f;

  private:
    float snapped(float v) const;
    void updateHandle();
    bool horizontal() const {
        return direction == ScrollbarDirection::LeftToRight ||
               direction == ScrollbarDirection::RightToLeft;
    }
    bool reversed() const {
        return direction == ScrollbarDirection::RightToLeft ||
               direction == ScrollbarDirection::TopToBottom;
    }
    // Pointer -> value along the bar, keeping the grab offset.
    void dragTo(const PointerEventData& e);
    RectTransform* container() const;
    Vector2 pointerInContainer(const PointerEventData& e) const;

    Vector2 grabOffset_{0, 0};
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::ScrollbarDirection, {"LeftToRight", 0}, {"RightToLeft", 1},
                 {"BottomToTop", 2}, {"TopToBottom", 3});
