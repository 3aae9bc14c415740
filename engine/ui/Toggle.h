#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off control: a click flips it; the check-mark graphic shows while it is on; the
// value-changed handlers receive the new state.
class Toggle : public Selectable, public IPointerClickHandler {
    ORVIK_COMPONENT("Toggle")
  public:
    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Runs the handlers when the state changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

    bool isOn_ = true;

  private:
    void showCheckMark();
};

}  // namespace engine
