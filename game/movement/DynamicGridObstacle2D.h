#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/nav/GraphModifier.h"
#include "engine/physics/Collider2D.h"
#include "engine/math/Bounds.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// Keeps the navigation grid in step with an object whose 2D collider moves, turns or is switched
// on and off: a few times per second it compares the collider's box with the one of the last
// grid update and, beyond a tolerance, asks the path-finding service to re-evaluate the cells
// under the old and the new box.
class DynamicGridObstacle2D : public engine::GraphModifier {
    ORVIK_COMPONENT("DynamicGridObstacle2D")
  public:
    engine::Ref<engine::Collider2D> coll;
    engine::Transform* tr = nullptr;
    float updateError = 1.0f;
    float checkTime = 0.2f;
    engine::Bounds prevBounds;
    engine::Quaternion prevRotation;
    bool prevEnabled = false;
    float lastCheckTime = -9999.0f;

    void Awake() override;
    void OnPostScan() override;
    void Update() override;
    void OnDestroy() override;

    // Requests the grid updates for the collider's change now.
    void DoUpdateGraphs();

    // |2 extent x * 2 extent y * 2 extent z|: 0 for a box without depth.
    static float BoundsVolume(const engine::Bounds& box);
    // The boxes to re-evaluate when an obstacle's box changes from `previous` to `current`: their
    // union when it covers less volume than both apart, else the two boxes, old first.
    static std::vector<engine::Bounds> UpdateBoxes(const engine::Bounds& previous,
                                                   const engine::Bounds& current);

  private:
    static bool GameRunning();
};

}  // namespace game
