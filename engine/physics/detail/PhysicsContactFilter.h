#pragma once

#include <box2d/b2_world_callbacks.h>

#include <functional>

namespace engine {

// Lets Box2D make a contact between two solid fixtures only when the pair is allowed (layer
// matrix, ignored pairs); the fixtures' user data point at the world's collider records.
class PhysicsContactFilter final : public b2ContactFilter {
  public:
    explicit PhysicsContactFilter(std::function<bool(b2Fixture&, b2Fixture&)> allowed)
        : allowed_(std::move(allowed)) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return allowed_(*a, *b); }

  private:
    std::function<bool(b2Fixture&, b2Fixture&)> allowed_;
};

}  // namespace engine
