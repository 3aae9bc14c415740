#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Transform.h"
#include "game/characters/BossClass.h"

namespace game {

class BossMedieval;
class BossMedievalTrigger;
class PlayerAudioScript;

// The companion fighting the medieval giant while Orvik sits in the cage. She enters when the
// giant reaches the cage, runs in and strikes (Atk -> Hit), is thrown back (Idle) to
// `defaultWaypoint` or her current way point, then flees round `waypoints` (Move) until the
// giant runs into a vase and sends her in again. When the giant is dead she walks to Orvik,
// opens the cage and the gate, unlocks the character switch (saved "_lunessa_") and leaves.
class LunessaAI : public BossClass {
    ORVIK_COMPONENT("LunessaAI")
  public:
    static constexpr float kStrikeRange = 2.0f;
    static constexpr float kColliderRestSeconds = 4.0f;

    // Scene settings.
    std::vector<engine::Ref<engine::Transform>> waypoints;
    engine::Ref<engine::Transform> defaultWaypoint;
    float timeDelayAttack = 2.0f;
    bool coliderStatus = true;
    bool closeToBoss = false;
    engine::Ref<engine::SceneObject> portao;
    engine::Ref<engine::SceneObject> desactive;
    engine::Ref<engine::SceneObject> triggerCamera;
    engine::Ref<BossMedievalTrigger> bossMedievalTrigger;

    // State.
    int wayGoing = 0;
    engine::Vector2 lastPos;
    engine::Vector2 delta;
    float angle = 0.0f;
    engine::Ref<engine::SceneObject> bossMedieval;
    engine::Ref<BossMedieval> bmClass;
    engine::Ref<engine::CircleCollider2D> col2d;
    engine::Ref<engine::DestinationSetter> aiDestination;
    bool start = false;
    bool startDelay = false;
    bool begin = false;
    bool audioPlayed = false;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<PlayerAudioScript> playerAudio;

    // Turns the caged Orvik towards the side of the screen where a vase was touched.
    void CheckPosVaso(engine::Vector3 position);
    // Re-arms her body trigger after a rest.
    engine::Routine DisableCollider();
    // Runs the end of the fight at once.
    void Test();
    engine::Routine EndAnimation();

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    void StartState() override;
    void IdleState() override;
    void MoveState() override;
    void AtkState() override;
    void HitState() override;
    void DeadState() override;

  private:
    engine::Routine SetAnim();
    engine::Routine DelayAttack();
    engine::Routine SearchNearWaypoint();
    void DetermineDirection();
    void AimAtBoss();
    void HeadFor(engine::Vector3 point);
    bool HasWaypoints();
    engine::Vector3 WaypointPosition(int index) const;
    void StartFootsteps();
    void SetStopAudio(bool value);
    bool BossDead() const;

    engine::RoutineHandle delayAttack_;
    bool endStarted_ = false;
    bool warnedNoBoss_ = false;
};

}  // namespace game
