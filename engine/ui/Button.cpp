#include "engine/ui/Button.h"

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
