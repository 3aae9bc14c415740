/*
 * Flips an on/off state on a click and shows it through the check mark's tint alpha, notifying
 * handlers after the graphic is updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

namespace engine {

void Toggle::showCheckMark() {
    if (Graphic* g = graphic.get()) g->setTintAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckMark();
}

void Toggle::setIsOn(bool on) {
    // Setting the current state again does not notify, so a handler may safely repeat it.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Loading fills isOn_ directly, so the check mark is matched to it here.
    showCheckMark();
}

ORVIK_REGISTER_COMPONENT(engine::Toggle, "Toggle", s) {
    Selectable::DescribeSelectable(s);
    s.field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
