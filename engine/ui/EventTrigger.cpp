/*
 * Reads, copies and writes the trigger entries of a scene file, and at run time invokes the
 * callbacks that match a delivered event.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

template <>
struct FieldCodec<EventTriggerEntry> {
    static const char* label() { return "{ \"eventID\": name, \"callback\": [handlers] }"; }
    static void read(const Json& j, EventTriggerEntry& out, const LoadContext& ctx,
                     const std::string& path) {
        if (!j.is_object())
            return ctx.error(path, "expected { \"eventID\": name, \"callback\": [handlers] }");
        // Keys may come in any order, and a missing one leaves that member as it was. An unknown
        // key is reported without stopping the rest.
        for (auto& [k, v] : j.items()) {
            if (k == "eventID")
                FieldCodec<EventTriggerType>::read(v, out.eventID, ctx, path + "/eventID");
            else if (k == "callback")
                FieldCodec<UiEvent<>>::read(v, out.callback, ctx, path + "/callback");
            else
                ctx.error(path + "/" + k, "unknown key (expected eventID, callback)");
        }
    }
    static void copy(EventTriggerEntry& dst, const EventTriggerEntry& src, const CloneContext& cc) {
        dst.eventID = src.eventID;
        // Goes through the callback's own codec instead of plain assignment, so that the clone
        // context reaches it.
        FieldCodec<UiEvent<>>::copy(dst.callback, src.callback, cc);
    }
    static Json write(const EventTriggerEntry& e) {
        return Json{{"eventID", static_cast<int>(e.eventID)},
                    {"callback", FieldCodec<UiEvent<>>::write(e.callback)}};
    }
};

// Several entries may share one event and run in list order; with no match nothing happens.
void EventTrigger::run(EventTriggerType type) {
    // Entries may be changed by their own handlers.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke();
}

ORVIK_REGISTER_COMPONENT(engine::EventTrigger, "EventTrigger", s) {
    s.field("triggers", &EventTrigger::triggers);
}

}  // namespace engine
