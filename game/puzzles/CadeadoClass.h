#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A padlock: a place in a world that wants a certain object.
// Only declared so far, with what a dragged item tests at a drop spot; taking objects in,
// saving and unlocking are built with the padlocks.
class CadeadoClass : public engine::Behaviour {
    ORVIK_COMPONENT("CadeadoClass")
  public:
    engine::Ref<engine::SceneObject> placedObject;  // the object in the padlock

    bool hasPlacedObject() const { return static_cast<bool>(placedObject); }
};

}  // namespace game
