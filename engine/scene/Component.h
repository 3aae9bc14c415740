#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Behaviour;
class Scene;

// Something attached to a scene object. Non-behaviour components (the transform) have no
// enabled flag and no lifecycle hooks.
class Component : public Object {
  public:
    ~Component() override = default;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // The registered type name ("" for unregistered types).
    virtual const char* typeName() const { return ""; }
    // This component as a behaviour, or null: the per-contact and per-frame loops ask this
    // instead of a dynamic_cast, which compares type names across the shared libraries.
    virtual Behaviour* asBehaviour() { return nullptr; }

  private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

}  // namespace engine
