/*
 * Feeds a target's position to the follower found on the same object at enable time. The search
 * hook captures this object, so OnDisable clears it; without a target or a follower, Update does
 * nothing.
 */
#include "engine/nav/DestinationSetter.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

namespace engine {

void DestinationSetter::OnEnable() {
    follower_ = gameObject().GetComponent<NavFollower>();
    if (follower_ != nullptr) follower_->onSearchPath = [this] { Update(); };
}

void DestinationSetter::OnDisable() {
    if (follower_ != nullptr) follower_->onSearchPath = nullptr;
}

void DestinationSetter::Update() {
    if (target && follower_ != nullptr) follower_->setDestination(target->position());
}

ORVIK_REGISTER_COMPONENT(DestinationSetter, "DestinationSetter", s) {
    s.field("target", &DestinationSetter::target);
}

}  // namespace engine
