/*
 * Answers a component's queries from its owning scene object, so owner_ must be set before any of
 * these calls.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
// Exact, case-sensitive comparison: "Player" does not match "player".
bool Component::CompareTag(const std::string& t) const { return owner_->tag() == t; }

}  // namespace engine
