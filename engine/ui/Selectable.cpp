/*
 * Tracks pointer presses and hovering for a control and turns them into a tint on its target
 * graphic. The pointer handlers only set flags; currentState ranks them and RefreshTint applies
 * the matching colour. Enabling registers the control with the canvas system, and disabling
 * removes it.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

// The order sets the priority: a control pressed and then left by the pointer stays Pressed until
// OnPointerUp, and Disabled hides both flags.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    switch (currentState()) {
        case SelectionState::Normal:
            g->setTint(normalColor);
            break;
        case SelectionState::Highlighted:
            g->setTint(highlightedColor);
            break;
        case SelectionState::Pressed:
            g->setTint(pressedColor);
            break;
        case SelectionState::Disabled:
            g->setTint(disabledColor);
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    scene().system<CanvasSystem>().AddSelectable(*this);
    RefreshTint();
}

// Clears both flags so that a press or hover cut short by disabling does not reappear on the next
// enable.
void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    if (auto* s = scene().findSystem<CanvasSystem>()) s->RemoveSelectable(*this);
    RefreshTint();
}

}  // namespace engine
