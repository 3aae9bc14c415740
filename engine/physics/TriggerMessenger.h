#pragma once

#include "engine/physics/TriggerEvent.h"

namespace engine {

class Collider2D;
class SceneObject;

// Calls the trigger hooks. Each side's hook runs on every behaviour of the collider's object,
// enabled or not, while that object is active, and then on the object of the collider's
// Rigidbody2D when that is another one. The older collider's side goes first.
class TriggerMessenger {
  public:
    // `bodyObject`: the object of the collider's Rigidbody2D, when it has one.
    static void Send(TriggerPhase phase, Collider2D& self, Collider2D& other,
                     SceneObject* bodyObject);

  private:
    static void SendTo(SceneObject& target, TriggerPhase phase, Collider2D& other);
};

}  // namespace engine
