#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that runs its click handlers when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
    ORVIK_COMPONENT("Button")
  public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Runs the click handlers as a click would (when active and interactable).
    void Press();
};

}  // namespace engine
