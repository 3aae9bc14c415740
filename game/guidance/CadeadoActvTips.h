#pragma once

#include <limits>

#include "engine/nav/PathRequester.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class PathResult;
}  // namespace engine

namespace game {

class GameMaster;
class Tips;

// Offers a padlock's hint (its `Tips`) only while the main character can reach the padlock on
// the navigation grid and his path to it is shorter than `minDistPlayer`. A padlock switches it
// off once it holds its object; `minDistPlayer` 0 leaves the hint's state alone.
class CadeadoActvTips : public engine::Behaviour {
    ORVIK_COMPONENT("CadeadoActvTips")
  public:
    static constexpr float kMeasureDelaySeconds = 0.5f;

    float minDistPlayer = 0.0f;

    // Run time.
    engine::Ref<engine::PathRequester> seeker;
    engine::Ref<GameMaster> gm;
    engine::Ref<Tips> tips;
    engine::Ref<engine::SceneObject> playerOrvik;
    engine::Ref<engine::SceneObject> playerLunessa;
    float distPlayer = std::numeric_limits<float>::max();  // last measured path length
    bool init = false;
    engine::RoutineHandle measurement;

    // Whether the padlock and the main character lie in one connected area of the grid.
    bool ReachablePlayer() const;
    // The per-frame step.
    void Resume();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine FindPathPlayer();
    void OnPathComplete(engine::PathResult& p);
};

}  // namespace game
