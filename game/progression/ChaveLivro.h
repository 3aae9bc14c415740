#pragma once

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/EaseType.h"

namespace game {

// A book key in a world. When it is first shown (a padlock solved by its NPC activates it) it
// flies once from where it stands to its resting place `nextPos`, along an arc or by a tween,
// and only then can it be taken: its box collider stays off until it arrives.
class ChaveLivro : public engine::Behaviour {
    ORVIK_COMPONENT("ChaveLivro")
  public:
    // Below this horizontal distance an arc has no width: the key flies straight.
    static constexpr float kStraightBelow = 1e-4f;

    // Scene settings.
    EaseType ease = EaseType::Linear;
    engine::Ref<engine::Transform> nextPos;  // resting place, or none
    bool curve = false;                      // an arc instead of a tween
    float speed = 10.0f;                     // horizontal units per second along the arc
    float arcHeight = 1.0f;

    // Run time.
    bool once = false;
    engine::Ref<engine::SceneObject> particle;  // the key's child particle effect
    engine::Vector3 startPos;
    bool curveEnd = false;

    void OnEnable() override;
    void OnDisable() override;

    // The game's Resume step.
    void Resume();

  private:
    engine::Routine ArcFlight();
    // One step of the flight from `startPos` towards `nextPos`.
    engine::Vector3 ArcStep(engine::Vector3 at, engine::Vector3 to, float dt) const;
    void Arrive();
};

}  // namespace game
