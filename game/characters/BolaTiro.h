#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/EaseType.h"

namespace game {

class BossPirata;

// A cannonball of the pirate boss. It flies by tween to where it is sent; reflected by a shield
// it flies back and strikes the boss (tag "boss").
class BolaTiro : public engine::Behaviour {
    ORVIK_COMPONENT("BolaTiro")
  public:
    // Scene settings.
    EaseType ease = EaseType::Linear;
    float speed = 1.0f;  // flight duration in seconds

    // Run time.
    engine::Ref<BossPirata> bossPirata;
    bool rebateu = false;
    engine::Ref<engine::SceneObject> nightTween;

    // Flies to `target`'s position, replacing a flight under way.
    void MoveDirection(engine::SceneObject* target);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;
};

}  // namespace game
