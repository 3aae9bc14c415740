/*
 * Declares a component that tests place in a scene to see which events and handlers reach it, and
 * in what order. Each call adds one line, the object's name and what happened, to a single list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace uitest {

// Notes every pointer event and named operation it receives in a shared journal.
class UiProbe : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
    ORVIK_COMPONENT("UiProbe")
  public:
    static std::vector<std::string>& journal();

    void OnPointerDown(engine::PointerEventData&) override { note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { note("up"); }
    void Hello() { note("Hello"); }
    void Again() { note("Again"); }
    // Four characters are kept: 0.1 gives "0.100000" and is noted as "Step 0.10".
    void Step(float v) { note("Step " + std::to_string(v).substr(0, 4)); }
    void Flag(bool v) { note(v ? "Flag on" : "Flag off"); }

  private:
    void note(const std::string& what) { journal().push_back(gameObject().name() + "." + what); }
};

}  // namespace uitest
