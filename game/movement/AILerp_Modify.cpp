/*
 * Walks an object along a computed path and keeps asking for fresh ones. Update requests a path
 * when one is due, then advances the interpolator by speed times frame time and writes the result
 * to the transform. Finished paths arrive in OnPathComplete, which claims the new one, sets up the
 * blend from the old course, loads the interpolator and releases the old path. canSearchAgain is
 * closed from request to completion, so timed searches do not overlap. Awake must find the
 * requester before OnEnable hooks its callback, and Init does nothing until Start has run.
 */
#include "game/movement/AILerp_Modify.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"

namespace game {

using engine::PathResult;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Path length left, in world units, below which the end counts as reached.
constexpr float kEndTolerance = 0.0001f;

// A rotation whose forward axis (z) points along `forward`, keeping `up` as close as it can.
Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // When up is parallel to forward the cross product vanishes. The x axis then stands in for up:
    // looking along (0,1,0) gives r = (0,0,1) and u = (1,0,0).
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross({1, 0, 0}, f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f of the rotation matrix.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // The branches pick the largest quaternion component to divide by, which keeps s well away
    // from zero. With no rotation the trace is 3, s is 4 and w comes out as 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float m = v.magnitude();
    // The second test prevents a division by zero when v is zero and maxLength is negative.
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}

}  // namespace

void AILerp_Modify::Awake() {
    // Runs ahead of the requester check, so old scene data is upgraded even on an object without a
    // requester.
    if (version < kDataVersion) version = OnUpgradeSerializedData(version);
    requester_ = gameObject().GetComponent<engine::PathRequester>();
    if (!requester_) {
        engine::Log::Error("AILerp_Modify on " + gameObject().path() +
                           ": no PathRequester on the object, no path will be requested");
        return;
    }
    // The lambda reads simulatedPosition when it is called, not its value at Awake.
    requester_->startPointAdjuster = [this] { return simulatedPosition; };
}

int AILerp_Modify::OnUpgradeSerializedData(int /*oldVersion*/) {
    if (targetCompatibility) {
        setTarget(targetCompatibility.get());
        // Cleared once handed over, so a second upgrade cannot overwrite a target set later.
        targetCompatibility.reset();
    }
    return kDataVersion;
}

void AILerp_Modify::Start() {
    startHasRun = true;
    Init();
}

void AILerp_Modify::OnEnable() {
    if (requester_) {
        requester_->pathCallback = [this](PathResult& p) { OnPathComplete(p); };
    }
    Init();
}

void AILerp_Modify::Init() {
    if (!startHasRun) return;
    // Passing false keeps the current path and leaves the search to the check below. The call also
    // levels the position history, so velocity() starts at zero.
    Teleport(position(), false);
    // Minus infinity makes the elapsed time infinite, so repathRate cannot delay the first search
    // after enabling.
    lastRepath = -kInfinity;
    if (shouldRecalculatePath()) SearchPath();
}

void AILerp_Modify::OnDisable() {
    if (requester_) requester_->CancelCurrentPathRequest();
    // The cancelled request must not leave this closed, or the search in Init would be refused
    // when the component is enabled again.
    canSearchAgain = true;
    ReleasePath();
    interpolator.Clear();
    if (requester_) requester_->pathCallback = nullptr;
}

void AILerp_Modify::ReleasePath() {
    // Balances the Claim in OnPathComplete, which used the same owner.
    if (path != nullptr) path->Release(this);
    path = nullptr;
}

Vector3 AILerp_Modify::position() const {
    return updatePosition ? transform().position() : simulatedPosition;
}

Quaternion AILerp_Modify::rotation() const {
    return updateRotation ? transform().rotation() : simulatedRotation;
}

Vector3 AILerp_Modify::velocity() const {
    const float dt = engine::Time::deltaTime();
    // The history moves once per finalized step: 0.06 units between the two positions over 0.02 s
    // gives a speed of 3. A frame time near zero returns a zero vector instead of dividing.
    return dt > 0.00001f ? (previousPosition1 - previousPosition2) / dt : Vector3{};
}

float AILerp_Modify::remainingDistance() const {
    return std::max(interpolator.remainingDistance(), 0.0f);
}

void AILerp_Modify::setRemainingDistance(float value) {
    interpolator.setRemainingDistance(std::max(value, 0.0f));
}

bool AILerp_Modify::hasDestination() const {
    // Only plus infinity in x means none, the value setTarget writes for null; y and z are not
    // looked at.
    return !(std::isinf(destination_.x) && destination_.x > 0);
}

Vector3 AILerp_Modify::steeringTarget() const {
    return interpolator.valid() ? interpolator.position() + interpolator.tangent()
                                : simulatedPosition;
}

engine::Transform* AILerp_Modify::target() const {
    auto* setter = gameObject().GetComponent<engine::DestinationSetter>();
    return setter != nullptr ? setter->target.get() : nullptr;
}

void AILerp_Modify::setTarget(engine::Transform* value) {
    auto* setter = gameObject().GetComponent<engine::DestinationSetter>();
    if (setter == nullptr) setter = gameObject().AddComponent<engine::DestinationSetter>();
    setter->target = value;
    // The destination is set here at once, so a search started straight after this call already
    // uses the new target.
    destination_ = value != nullptr ? value->position() : Vector3{kInfinity, kInfinity, kInfinity};
}

bool AILerp_Modify::shouldRecalculatePath() const {
    return engine::Time::time() - lastRepath >= repathRate && canSearchAgain && canSearch &&
           hasDestination();
}

void AILerp_Modify::SearchPath() {
    if (!hasDestination()) return;
    // The hook runs before destination_ is read for the request, so it can still change where the
    // path leads.
    if (onSearchPath) onSearchPath();
    lastRepath = engine::Time::time();
    // Closed before StartPath: a completion arriving during that call reopens it, and a later
    // assignment would undo that.
    canSearchAgain = false;
    if (!requester_) return;
    requester_->StartPath(GetFeetPosition(), destination_);
}

void AILerp_Modify::Teleport(Vector3 newPosition, bool clearPath) {
    if (clearPath) interpolator.Clear();
    // Equal history entries keep the jump from showing up as a huge velocity.
    previousPosition1 = previousPosition2 = simulatedPosition = newPosition;
    if (updatePosition) transform().setPosition(newPosition);
    reachedEndOfPath = false;
    // Goes straight to SearchPath, so neither repathRate nor canSearch holds this request back.
    if (clearPath) SearchPath();
}

void AILerp_Modify::SetPath(PathResult& p) {
    if (p.state() == engine::PathState::Idle) {
        // Not started yet: request it through the requester like an own search.
        lastRepath = engine::Time::time();
        canSearchAgain = false;
        if (requester_) requester_->StartPath(p.startPoint, p.endPoint);
        return;
    }
    if (p.state() == engine::PathState::Done) {
        if (requester_ && requester_->lastCompletedPath() == &p) {
            throw std::invalid_argument(
                "AILerp_Modify.SetPath: this path came from the follower's own requester and is "
                "taken up through its completion callback already");
        }
        // Otherwise the follower's own pending result could arrive later and replace the path
        // given here.
        if (requester_) requester_->CancelCurrentPathRequest();
        OnPathComplete(p);
        return;
    }
    throw std::invalid_argument(
        "AILerp_Modify.SetPath: the path must be either completely calculated or not started");
}

void AILerp_Modify::OnPathComplete(PathResult& p) {
    if (p.kind != engine::PathKind::PointToPoint) {
        engine::Log::Error("AILerp_Modify on " + gameObject().path() +
                           ": only point-to-point paths can be followed");
        return;
    }
    // Reopened before the error check, so a failed path can be retried once repathRate has passed.
    canSearchAgain = true;
    // Claimed before use; the error branch gives the claim back, while a followed path keeps it
    // until it is replaced or the component is disabled.
    p.Claim(this);
    if (p.error) {
        p.Release(this);
        return;
    }
    // Must come before ConfigureNewPath, because it reads position and tangent from the
    // interpolator while that still holds the old path.
    if (interpolatePathSwitches) ConfigurePathSwitchInterpolation();

    PathResult* previous = path;
    path = &p;
    reachedEndOfPath = false;
    // A path of one point (start and end in one node) is walked from the feet.
    if (path->vectorPath.size() == 1)
        path->vectorPath.insert(path->vectorPath.begin(), GetFeetPosition());
    ConfigureNewPath();
    if (previous != nullptr) previous->Release(this);

    // Reports the end at once when the feet are already there, even if canMove is off and no
    // movement step follows.
    if (interpolator.remainingDistance() < kEndTolerance) NoteEndReached();
}

void AILerp_Modify::NoteEndReached() {
    if (reachedEndOfPath) return;
    // Set before the call, so OnTargetReached cannot be entered again from here for the same path.
    // A new path or a teleport clears it.
    reachedEndOfPath = true;
    OnTargetReached();
}

void AILerp_Modify::ConfigurePathSwitchInterpolation() {
    const bool reachedEndOfPrevious =
        interpolator.valid() && interpolator.remainingDistance() < kEndTolerance;
    if (interpolator.valid() && !reachedEndOfPrevious) {
        previousMovementOrigin = interpolator.position();
        // The direction's length is the distance left on the old path, which caps how far the
        // blend may continue along the old course.
        previousMovementDirection =
            interpolator.tangent().normalized() * interpolator.remainingDistance();
        pathSwitchInterpolationTime = 0.0f;
    } else {
        previousMovementOrigin = Vector3{};
        previousMovementDirection = Vector3{};
        // An infinite time makes alpha infinite for a positive switch speed, so
        // CalculateNextPosition skips the blend and follows the new path directly.
        pathSwitchInterpolationTime = kInfinity;
    }
}

void AILerp_Modify::ConfigureNewPath() {
    const bool hadValidPath = interpolator.valid();
    // Read before SetPath replaces the polyline; afterwards the old heading is gone.
    const Vector3 previousTangent = hadValidPath ? interpolator.tangent() : Vector3{};
    interpolator.SetPath(path->vectorPath);
    interpolator.MoveToClosestPoint(GetFeetPosition());
    // The lower limit on the switch speed also keeps the division below from blowing up.
    if (interpolatePathSwitches && switchPathInterpolationSpeed > 0.01f && hadValidPath) {
        // Turning around starts a little behind the closest point, which smooths the reversal.
        const float correction = std::max(
            -Vector3::Dot(previousTangent.normalized(), interpolator.tangent().normalized()), 0.0f);
        // The correction is 1 for a full reversal and 0 for turns up to a right angle. With speed
        // 3 and switch speed 5, a full reversal starts 3 * 1 / 5 = 0.6 units further back.
        interpolator.setDistance(interpolator.distance() -
                                 speed * correction / switchPathInterpolationSpeed);
    }
}

void AILerp_Modify::Update() {
    if (shouldRecalculatePath()) SearchPath();
    if (canMove) {
        Vector3 nextPosition;
        Quaternion nextRot;
        MovementUpdate(engine::Time::deltaTime(), nextPosition, nextRot);
        // Hands back the transform's own rotation instead of nextRot, so the computed turn stays
        // in nextRotation only.
        FinalizeMovement(nextPosition, transform().rotation());
    }
}

void AILerp_Modify::MovementUpdate(float deltaTime, Vector3& nextPosition, Quaternion& nextRot) {
    // Picks up changes made to the transform from outside. The position read here is the result
    // only while there is no valid path; otherwise the interpolator decides.
    if (updatePosition) simulatedPosition = transform().position();
    if (updateRotation) simulatedRotation = transform().rotation();
    Vector3 direction;
    // Stopping passes a zero time step, which freezes both progress and blend, while the rotation
    // below still uses the real frame time.
    nextPosition = CalculateNextPosition(direction, isStopped ? 0.0f : deltaTime);
    nextRot = SimulateRotationTowards(direction, deltaTime);
    nextRotation = nextRot;
}

Vector3 AILerp_Modify::CalculateNextPosition(Vector3& direction, float timeStep) {
    if (!interpolator.valid()) {
        direction = Vector3{};
        return simulatedPosition;
    }
    interpolator.setDistance(interpolator.distance() + speed * timeStep);
    if (interpolator.remainingDistance() < kEndTolerance) NoteEndReached();
    direction = interpolator.tangent();
    pathSwitchInterpolationTime += timeStep;
    // At switch speed 5 the blend lasts 0.2 s. After 0.1 s alpha is 0.5, halfway between the old
    // course and the new path.
    const float alpha = switchPathInterpolationSpeed * pathSwitchInterpolationTime;
    if (interpolatePathSwitches && alpha < 1.0f) {
        const Vector3 alongPreviousPath =
            previousMovementOrigin +
            ClampMagnitude(previousMovementDirection, speed * pathSwitchInterpolationTime);
        return Vector3::Lerp(alongPreviousPath, interpolator.position(), alpha);
    }
    return interpolator.position();
}

Quaternion AILerp_Modify::SimulateRotationTowards(Vector3 direction, float deltaTime) const {
    if (!enableRotation || direction.sqrMagnitude() < 1e-12f) return simulatedRotation;
    // In 2D the minus 90 points the local y axis along the movement: heading along +x gives an
    // angle of 0 and a rotation of -90 degrees.
    const Quaternion wanted =
        rotationIn2D ? Quaternion::Euler(
                           0, 0, std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg - 90)
                     : LookRotation(direction, {0, 1, 0});
    return Quaternion::Slerp(simulatedRotation, wanted, rotationSpeed * deltaTime);
}

void AILerp_Modify::FinalizeMovement(Vector3 nextPosition, Quaternion nextRot) {
    // Shift the older entry first; the next line overwrites previousPosition1.
    previousPosition2 = previousPosition1;
    previousPosition1 = simulatedPosition = nextPosition;
    simulatedRotation = nextRot;
    if (updatePosition) transform().setPosition(nextPosition);
    if (updateRotation) transform().setRotation(nextRot);
}

// Path, interpolator and position history are left out, since they are rebuilt at run time. The
// upgrade in Awake depends on targetCompatibility and version being listed.
ORVIK_REGISTER_COMPONENT(game::AILerp_Modify, "AILerp_Modify", s) {
    s.field("repathRate", &AILerp_Modify::repathRate)
        .field("canSearch", &AILerp_Modify::canSearch)
        .field("canMove", &AILerp_Modify::canMove)
        .field("speed", &AILerp_Modify::speed)
        .field("interpolatePathSwitches", &AILerp_Modify::interpolatePathSwitches)
        .field("switchPathInterpolationSpeed", &AILerp_Modify::switchPathInterpolationSpeed)
        .field("updatePosition", &AILerp_Modify::updatePosition)
        .field("updateRotation", &AILerp_Modify::updateRotation)
        .field("enableRotation", &AILerp_Modify::enableRotation)
        .field("rotationIn2D", &AILerp_Modify::rotationIn2D)
        .field("rotationSpeed", &AILerp_Modify::rotationSpeed)
        .field("isStopped", &AILerp_Modify::isStopped)
        .field("targetCompatibility", &AILerp_Modify::targetCompatibility)
        .field("version", &AILerp_Modify::version)
        .method("SearchPath", &AILerp_Modify::SearchPath)
        .method("ForceSearchPath", &AILerp_Modify::ForceSearchPath);
}

}  // namespace game
