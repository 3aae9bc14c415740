#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the controls: the interactable flag (gated by the canvas groups above) and the
// tint of the target graphic for the normal, pressed and disabled states.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, enabled, active and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // Applies the state's tint to the target graphic (the canvas system calls it every frame).
    void RefreshTint();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void DescribeSelectable(Schema<T>& s) {
        s.field("interactable", &Selectable::interactable)
            .field("transition", &Selectable::transition)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("highlightedColor", &Selectable::highlightedColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }

  private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::SelectableTransition, {"None", 0}, {"ColorTint", 1});
