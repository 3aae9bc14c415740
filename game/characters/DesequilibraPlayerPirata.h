#pragma once

#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class BossPirata;
class GameMaster;

// The balance of the player's ship under the pirate boss's fire: the more cannonballs lie on
// deck (`qntHit`), the more often a roll makes the active character stagger, without control
// for a few seconds. A stagger started while another runs runs beside it, and each hands
// control back when its own time ends. On the boss object.
class DesequilibraPlayerPirata : public engine::Behaviour {
    ORVIK_COMPONENT("DesequilibraPlayerPirata")
  public:
    // Scene settings.
    int qntHitLimit = 4;
    engine::Ref<engine::Animator> pirataBarcoAnim;  // the player's ship
    int increceChance = 4;                          // percent per cannonball

    // Run time.
    int qntHit = 0;
    float timeToShake = 2.0f;
    float timeToRoll = 2.0f;
    int chance = 0;
    float time = 0.0f;
    bool rollChance = false;
    engine::Ref<GameMaster> gm;
    engine::Ref<BossPirata> bossPirata;

    // One stagger of `seconds`.
    engine::Routine Cambalear(float seconds);
    // The roll: true when a stagger comes now.
    bool RollChance();
    // The stagger and its end at once, without timing.
    void TestDesequilibrio();
    void TestEquilibrio();

    void Resume();
    void Pause() {}

    void Start() override;
    void OnDisable() override;

  private:
    void Unbalance();
    void Restore();
    bool registered_ = false;
};

}  // namespace game
