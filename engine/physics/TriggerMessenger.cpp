/*
 * Delivers one trigger event to one side of a pair, first to the collider's own object and then to
 * its body's object, calling the hook for the phase on each behaviour.
 */
#include "engine/physics/TriggerMessenger.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void TriggerMessenger::Send(TriggerPhase phase, Collider2D& self, Collider2D& other,
                            SceneObject* bodyObject) {
    SceneObject& own = self.gameObject();
    SendTo(own, phase, other);
    // When the body sits on the collider's own object, a second pass would run every hook twice.
    if (bodyObject && bodyObject != &own) SendTo(*bodyObject, phase, other);
}

void TriggerMessenger::SendTo(SceneObject& target, TriggerPhase phase, Collider2D& other) {
    // Hooks may add components or switch the object off, so walk by index and look again.
    const auto& components = target.components();
    // The size is read again on each pass, so a behaviour appended by a hook receives this event
    // too.
    for (size_t i = 0; i < components.size(); ++i) {
        if (!target.activeInHierarchy()) return;
        Component* c = components[i].get();
        if (c == &target.transform()) continue;
        Behaviour* b = c->asBehaviour();
        if (!b) continue;
        switch (phase) {
            case TriggerPhase::Enter:
                b->OnTriggerEnter2D(other);
                break;
            case TriggerPhase::Stay:
                b->OnTriggerStay2D(other);
                break;
            case TriggerPhase::Exit:
                b->OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace engine
