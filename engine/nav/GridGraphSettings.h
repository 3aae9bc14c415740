#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

// What a node tests against the obstacles: its centre point, or a disc around its centre.
enum class NodeCollision : std::uint8_t { Point, Circle };

struct GridGraphSettings {
    Vector2 centre;
    int width = 0;  // nodes along x
    int depth = 0;  // nodes along y
    float nodeSize = 1.0f;
    // Off: a diagonal step needs both orthogonal neighbours traversable. On: one is enough.
    bool cutCorners = false;
    std::uint32_t obstacleLayerMask = 0xFFFFFFFFu;
    NodeCollision collision = NodeCollision::Circle;
    float collisionDiameter = 1.0f;  // in node sizes, for NodeCollision::Circle
};

}  // namespace engine
