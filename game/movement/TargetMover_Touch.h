#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

namespace game {

class AILerp_Modify;
class GameMaster;

// Sits on the walk target that both characters' destination setters follow. While taps may
// walk (`onlyOnDoubleClick`), it moves the target under the first touch and asks the followers
// to search; it also places the target for other components, and watches each walk to its end
// to drive the marker's own animation (bool "click", trigger "endClick").
class TargetMover_Touch : public engine::Behaviour {
    ORVIK_COMPONENT("TargetMover_Touch")
  public:
    // A tap no farther than this from the target does not re-plan.
    static constexpr float kMinMove = 0.2f;
    // A padlock or book tapped again while the target is this close to it does not re-plan.
    static constexpr float kTappedObjectRadius = 2.0f;

    // Scene settings.
    std::uint32_t mask = engine::Physics2D::DefaultRaycastLayers;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::EventSystem> eventSystem;
    bool onlyOnDoubleClick = false;  // the tap-to-walk flag
    bool use2D = true;

    // State.
    bool notUI = false;
    // Other path-following agents of the navigation package: components implementing
    // engine::NavFollower (other than AILerp_Modify) found in the scene when first run.
    std::vector<engine::Ref<engine::Behaviour>> ais2;
    // The main character's follower, then the second character's.
    std::vector<engine::Ref<AILerp_Modify>> ais3;
    engine::Ref<engine::Camera> cam;
    engine::Ref<GameMaster> gm;
    engine::Ref<engine::Animator> anim;
    engine::RoutineHandle waitCoroutine;

    // The per-frame step, on the game master's Resume list from creation on.
    void Resume();
    // Moves the target to the first touch (2D or 3D form by `use2D`).
    void UpdateTargetPosition();
    // Places the target programmatically and re-plans every follower, active or not.
    void UpdatePosition(engine::Vector3 position);
    // Whether a path from the target to the character is possible on the navigation grid.
    bool ReachablePlayer(const engine::SceneObject& playerObj) const;
    // The end-of-walk watcher.
    engine::Routine WaitEndPath(engine::Ref<engine::SceneObject> playerObj);

    void Awake() override;
    void Start() override;

  private:
    void UpdateTargetPosition2D();
    void UpdateTargetPosition3D();
    // Common tail of both forms: the distance rules, the move and the re-planning.
    void MoveTargetTo(engine::Vector3 newPosition, const engine::SceneObject* tapped);
    void RequestAgentPath(engine::Behaviour& agent);
    engine::Transform& targetTransform() const;
    bool MarkerClick() const;
};

}  // namespace game
