/*
 * Lets an object answer pointer events with callbacks listed as data. The component implements a
 * handler interface for each event type, and its overrides drop the event data and pass the
 * matching enumerator to run, which searches the triggers.
 */
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/serialize/EnumNames.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// The order fixes the values 0 to 8. Entries are written out as these numbers, so reordering would
// change the meaning of data already saved; add new events at the end.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Drop
};

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    // Takes no arguments, so handlers do not receive the pointer data.
    UiEvent<> callback;
};

// Runs handlers from the scene file on pointer events of its object:
//   { "type": "EventTrigger", "triggers": [ { "eventID": "PointerDown",
//       "callback": [ "./#MoveObjectsUI.ClickedObjectUI" ] } ] }
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    ORVIK_COMPONENT("EventTrigger")
  public:
    std::vector<EventTriggerEntry> triggers;

    // Implementing an interface is enough to stop the upward search for a handler, even when no
    // entry lists the event. A drag begun on an object with an enabled trigger therefore does not
    // reach a scroll area above it.
    void OnPointerEnter(PointerEventData&) override { run(EventTriggerType::PointerEnter); }
    void OnPointerExit(PointerEventData&) override { run(EventTriggerType::PointerExit); }
    void OnPointerDown(PointerEventData&) override { run(EventTriggerType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { run(EventTriggerType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { run(EventTriggerType::PointerClick); }
    void OnBeginDrag(PointerEventData&) override { run(EventTriggerType::BeginDrag); }
    void OnDrag(PointerEventData&) override { run(EventTriggerType::Drag); }
    void OnEndDrag(PointerEventData&) override { run(EventTriggerType::EndDrag); }
    void OnDrop(PointerEventData&) override { run(EventTriggerType::Drop); }

  private:
    void run(EventTriggerType type);
};

}  // namespace engine

// Each number must equal its enumerator's value, so a new event needs a line here too.
ORVIK_ENUM_NAMES(engine::EventTriggerType, {"PointerEnter", 0}, {"PointerExit", 1},
                 {"PointerDown", 2}, {"PointerUp", 3}, {"PointerClick", 4}, {"BeginDrag", 5},
                 {"Drag", 6}, {"EndDrag", 7}, {"Drop", 8});
