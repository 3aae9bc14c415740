#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/baseNPC.h"

namespace game {

// The knight by a padlock: when the padlock sends him, he rises ("sobe"), flies ("voa") to a
// place and is gone; the save remembers that he left.
class cavaleiroNPC : public baseNPC {
    ORVIK_COMPONENT("cavaleiroNPC")
  public:
    float speed = 3.0f;  // flying speed, units per second
    engine::Ref<engine::SceneObject> blockParede;
    int endPos = 0;  // 1: the knight has left

    // Flies to `target`; padlocks run it on themselves. A knight that left in an earlier
    // session is put there and removed at once.
    engine::Routine ActiveNPC(engine::Ref<engine::Transform> target);

    bool flying() const { return canMove; }

  protected:
    void Init() override;

  private:
    void Leave();

    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::Transform> direction;
    bool canMove = false;
};

}  // namespace game
