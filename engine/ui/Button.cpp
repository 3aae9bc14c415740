/*
 * Sends pointer clicks and direct calls through Press, so that both are ignored while the control
 * is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

ORVIK_REGISTER_COMPONENT(engine::Button, "Button", s) {
    Selectable::DescribeSelectable(s);
    s.field("onClick", &Button::onClick);
    s.method("Press", &Button::Press);
}

}  // namespace engine
