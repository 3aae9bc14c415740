#pragma once

#include "engine/math/Vector2.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// An area of the grid that gives its tag to the nodes inside its bounds (a box of `size` around
// the object's position plus `offset`) while `modifyTag` is set. Scans apply it every time;
// Apply() re-evaluates its box at once.
class GraphUpdateArea : public Behaviour {
    ORVIK_COMPONENT("GraphUpdateArea")
  public:
    bool modifyTag = false;
    int setTag = 0;
    Vector2 size{1, 1};
    Vector2 offset;

    NavRect Bounds() const;
    NavObstacle AsObstacle() const;
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
