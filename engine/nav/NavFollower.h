#pragma once

#include <functional>

#include "engine/math/Vector3.h"

namespace engine {

// What the destination setter needs of a path follower (the game's followers implement it).
class NavFollower {
  public:
    virtual ~NavFollower() = default;
    virtual Vector3 destination() const = 0;
    virtual void setDestination(Vector3 value) = 0;
    // Called just before every path request; the destination setter refreshes the destination.
    std::function<void()> onSearchPath;
};

}  // namespace engine
