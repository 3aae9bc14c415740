#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Transform.h"
#include "game/characters/BossClass.h"

namespace game {

class LunessaAI;

// The stone giant of the medieval hall. It walks from its arrival to the cage, waits there
// for the companion's first strike, then chases her round `waypoints` one way point behind her,
// a vase revealed at the start of each chase. Running into a vase (a collider tagged "dynamic"
// whose parent is the vase) stuns it and sends her in to strike; the strike that takes the last
// health point makes it walk off to `deathWaypoint` and switch itself off.
class BossMedieval : public BossClass {
    ORVIK_COMPONENT("BossMedieval")
  public:
    static constexpr int kStartHealth = 4;
    // Speed band of the chase: slower when close to her, faster when far.
    static constexpr float kSlowestChase = 3.0f;
    static constexpr float kFastestChase = 3.25f;
    static constexpr float kChaseSpeedStep = 0.001f;

    // Scene settings.
    std::vector<engine::Ref<engine::Transform>> waypoints;
    std::vector<engine::Ref<engine::SceneObject>> vasos;
    engine::Ref<engine::Transform> deathWaypoint;
    engine::Ref<BossClass> bossClassLunessa;
    float minDistLunessa = 1.0f;
    engine::Ref<engine::DestinationSetter> aiDestinationLunessaPos;
    // 0 strike taken, 1 death, 2 vase revealed, 3 battle loop, 4 (optional) stunned by a vase.
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;

    // State.
    int wayGoing = 0;
    float angle = 0.0f;
    engine::Vector2 lastPos;
    engine::Vector2 delta;
    engine::Ref<LunessaAI> lunessaAI;
    bool endPhase = false;
    bool actvVasos = false;
    int valueVasos = 0;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::DestinationSetter> aiDestination;
    engine::Ref<engine::AudioSource> audioSource;

    // The chase speed after one frame: down a step while faster than the band's bottom and
    // closer than `minDist` to her, up a step while slower than its top and not closer.
    static float ChaseSpeed(float speed, float distance, float minDist);
    // The way point to head for after a leg: the one before hers, 0 when that is off the ring.
    static int NextWaypoint(int companionWayGoing, int count);

    // The companion's strike.
    void Hit() override;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    void StartState() override;
    void IdleState() override;
    void MoveState() override;
    void HitState() override;
    void DeadState() override;

  private:
    engine::Routine StartBattle();
    engine::Routine Death();
    engine::Routine WaitSomeSeconds();
    void AtivaVasos();
    void DetermineDirection();
    void Stop();
    void Release();
    void HeadFor(engine::Vector3 point);
    void PlayOnce(int clip);
    float LunessaDistance() const;

    engine::RoutineHandle waitSomeSeconds_;
};

}  // namespace game
