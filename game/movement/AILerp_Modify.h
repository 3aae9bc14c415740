#pragma once

#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavFollower.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathResult.h"
#include "engine/nav/PolylineWalker.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// Moves its object along the way points of a grid path at constant speed, by interpolation along
// the polyline (no physics, no steering). Requests a new path from its feet to `destination` at
// most every `repathRate` seconds, blends from the old course when a new path arrives and
// reports the end of the path. It never turns its object: sprites are flipped by their own
// controllers. Runs on the engine's frame step whatever the game status; `canMove` stops it.
class AILerp_Modify : public engine::Behaviour, public engine::NavFollower {
    ORVIK_COMPONENT("AILerp_Modify")
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Data version reported by OnUpgradeSerializedData.
    static constexpr int kDataVersion = 2;

    // Settings.
    float repathRate = 0.5f;
    bool canSearch = true;
    bool canMove = true;
    float speed = 3.0f;
    bool interpolatePathSwitches = true;
    float switchPathInterpolationSpeed = 5.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    // A rotation is computed from these but never applied.
    bool enableRotation = true;
    bool rotationIn2D = false;
    float rotationSpeed = 10.0f;

    // State.
    bool reachedEndOfPath = false;
    bool isStopped = false;
    engine::PathResult* path = nullptr;  // claimed while followed
    float lastRepath = -9999.0f;
    bool canSearchAgain = true;
    engine::PolylineWalker interpolator;
    engine::Vector3 previousMovementOrigin;
    engine::Vector3 previousMovementDirection;
    float pathSwitchInterpolationTime = 0.0f;
    engine::Vector3 previousPosition1;
    engine::Vector3 previousPosition2;
    engine::Vector3 simulatedPosition;
    engine::Quaternion simulatedRotation;
    bool startHasRun = false;
    engine::Quaternion nextRotation;
    // Destination object kept from scene data older than data version 2 (see `target`).
    engine::Ref<engine::Transform> targetCompatibility;
    // Data version of the loaded scene values; below kDataVersion they are upgraded at creation.
    int version = 0;

    // Queries and simple setters.
    virtual engine::Vector3 position() const;
    virtual engine::Quaternion rotation() const;
    virtual float maxSpeed() const { return speed; }
    virtual void setMaxSpeed(float value) { speed = value; }
    virtual engine::Vector3 velocity() const;
    virtual engine::Vector3 desiredVelocity() const { return velocity(); }
    virtual float remainingDistance() const;
    virtual void setRemainingDistance(float value);
    engine::Vector3 destination() const override { return destination_; }
    void setDestination(engine::Vector3 value) override { destination_ = value; }
    virtual bool hasPath() const { return interpolator.valid(); }
    virtual bool pathPending() const { return !canSearchAgain; }
    virtual engine::Vector3 steeringTarget() const;
    // The destination setter's target on this object (empty without one).
    engine::Transform* target() const;
    void setTarget(engine::Transform* value);
    void ChangePathSwitchInterpolationTime(float value) { pathSwitchInterpolationTime = value; }
    virtual void Move(engine::Vector3 /*deltaPosition*/) {}
    virtual engine::Vector3 GetFeetPosition() const { return position(); }

    // Operations.
    virtual void Teleport(engine::Vector3 newPosition, bool clearPath = true);
    virtual void SearchPath();
    void ForceSearchPath() { SearchPath(); }
    // Takes up a path prepared elsewhere: a finished one at once, one not yet started through
    // the requester. Anything else throws std::invalid_argument.
    virtual void SetPath(engine::PathResult& p);
    virtual void OnPathComplete(engine::PathResult& p);
    virtual void OnTargetReached() {}
    virtual void MovementUpdate(float deltaTime, engine::Vector3& nextPosition,
                                engine::Quaternion& nextRot);
    virtual void FinalizeMovement(engine::Vector3 nextPosition, engine::Quaternion nextRot);
    virtual bool shouldRecalculatePath() const;
    // Moves `targetCompatibility` into `target`; returns the data version now held.
    virtual int OnUpgradeSerializedData(int oldVersion);

    engine::PathRequester* requester() const { return requester_.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    virtual void ConfigurePathSwitchInterpolation();
    virtual void ConfigureNewPath();
    virtual engine::Vector3 CalculateNextPosition(engine::Vector3& direction, float timeStep);
    engine::Quaternion SimulateRotationTowards(engine::Vector3 direction, float deltaTime) const;

  private:
    void Init();
    // x = +infinity means no destination: no requests are made.
    bool hasDestination() const;
    void ReleasePath();
    void NoteEndReached();

    engine::Vector3 destination_;
    engine::Ref<engine::PathRequester> requester_;
};

}  // namespace game
