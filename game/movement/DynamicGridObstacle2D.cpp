/*
 * Update compares the collider with the state saved at the last request and calls DoUpdateGraphs
 * once the difference is large enough or the collider was switched on or off. DoUpdateGraphs sends
 * the affected rectangles to the PathfindingService and then saves the new state, so each
 * comparison is against what the grid was last told. Awake must run first, since it finds the
 * collider and fills that saved state.
 */
#include "game/movement/DynamicGridObstacle2D.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/nav/NavRect.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace game {

using engine::Bounds;
using engine::Vector3;

namespace {

// Drops z: a box from (1, 2, -1) to (3, 4, 1) becomes the rectangle from (1, 2) to (3, 4).
engine::NavRect ToRect(const Bounds& b) {
    const Vector3 lo = b.min();
    const Vector3 hi = b.max();
    return {{lo.x, lo.y}, {hi.x, hi.y}};
}

// Angle between two rotations in radians, 0 when they are practically equal.
float AngleRadians(engine::Quaternion a, engine::Quaternion b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from taking acos out of its domain. A dot of 0.7071 gives 2 * 0.7854, about
    // 1.571 radians or 90 degrees.
    const float dot = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot);
}

}  // namespace

void DynamicGridObstacle2D::Awake() {
    coll = gameObject().GetComponent<engine::Collider2D>();
    tr = &transform();
    if (!coll) {
        engine::Log::Error(
            "DynamicGridObstacle2D on " + gameObject().path() +
            ": a Collider2D must be attached to the object for the obstacle to work");
        SetEnabled(false);
        return;
    }
    prevBounds = coll->bounds();
    prevRotation = tr->rotation();
    // Starting from false makes the first check of an enabled collider send a request even if it
    // has not moved, unless OnPostScan sets the flag before.
    prevEnabled = false;
}

void DynamicGridObstacle2D::OnPostScan() {
    if (coll) prevEnabled = coll->enabled();
}

bool DynamicGridObstacle2D::GameRunning() { return engine::Engine::currentOrNull() != nullptr; }

void DynamicGridObstacle2D::Update() {
    if (!coll) {
        engine::Log::Error("DynamicGridObstacle2D on " + gameObject().path() +
                           ": the collider was removed; the obstacle is disabled");
        SetEnabled(false);
        return;
    }
    // Returning before lastCheckTime is set keeps a scan from using up the interval, so the check
    // runs soon after the scan ends.
    auto* service = scene().findSystem<engine::PathfindingService>();
    if (service == nullptr || service->isScanning()) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (now - lastCheckTime < checkTime || !GameRunning()) return;
    lastCheckTime = now;

    if (coll->enabled()) {
        const Bounds newBounds = coll->bounds();
        const Vector3 minDiff = prevBounds.min() - newBounds.min();
        const Vector3 maxDiff = prevBounds.max() - newBounds.max();
        // Half diagonal times angle is about the distance a corner travels: extents (3, 4, 0)
        // turned by 0.3 radians give 5 * 0.3 = 1.5, over the default tolerance of 1.
        const float rotationError =
            newBounds.extents.magnitude() * AngleRadians(prevRotation, tr->rotation());
        const float errorSq = updateError * updateError;
        // The saved box changes only with a request, so slow drift adds up until it counts. A
        // shift of (0.8, 0.8) gives 1.28 and passes a tolerance of 1; 0.8 along x alone gives 0.64
        // and does not.
        if (minDiff.sqrMagnitude() > errorSq || maxDiff.sqrMagnitude() > errorSq ||
            rotationError > updateError || !prevEnabled) {
            DoUpdateGraphs();
        }
    } else if (prevEnabled) {
        DoUpdateGraphs();
    }
}

float DynamicGridObstacle2D::BoundsVolume(const Bounds& box) {
    const Vector3 s = box.size();
    return std::fabs(s.x * s.y * s.z);
}

std::vector<Bounds> DynamicGridObstacle2D::UpdateBoxes(const Bounds& previous,
                                                       const Bounds& current) {
    const Vector3 lo{std::min(previous.min().x, current.min().x),
                     std::min(previous.min().y, current.min().y),
                     std::min(previous.min().z, current.min().z)};
    const Vector3 hi{std::max(previous.max().x, current.max().x),
                     std::max(previous.max().y, current.max().y),
                     std::max(previous.max().z, current.max().z)};
    const Bounds merged = Bounds::FromMinMax(lo, hi);
    // With depth 1, a 4 x 4 box moved by 1 merges to 20, less than 16 + 16, so one box is sent;
    // moved by 10 it would merge to 56, so two are.
    if (BoundsVolume(merged) < BoundsVolume(current) + BoundsVolume(previous)) return {merged};
    return {previous, current};
}

void DynamicGridObstacle2D::DoUpdateGraphs() {
    if (!coll) return;
    auto* service = scene().findSystem<engine::PathfindingService>();
    if (!coll->enabled()) {
        // The obstacle has gone: only the cells it covered change.
        if (service != nullptr) service->UpdateGraphs(ToRect(prevBounds));
    } else {
        const Bounds newBounds = coll->bounds();
        if (service != nullptr) {
            for (const Bounds& box : UpdateBoxes(prevBounds, newBounds)) {
                service->UpdateGraphs(ToRect(box));
            }
        }
        prevBounds = newBounds;
    }
    // Saving the time here too means that a direct call also puts off the next check in Update.
    prevEnabled = coll->enabled();
    prevRotation = tr->rotation();
    lastCheckTime = engine::Time::realtimeSinceStartup();
}

void DynamicGridObstacle2D::OnDestroy() {
    auto* service = scene().findSystem<engine::PathfindingService>();
    // Uses the saved box, so the collider itself is not needed any more.
    if (service != nullptr && GameRunning()) service->UpdateGraphs(ToRect(prevBounds));
}

ORVIK_REGISTER_COMPONENT(game::DynamicGridObstacle2D, "DynamicGridObstacle2D", s) {
    s.field("updateError", &DynamicGridObstacle2D::updateError)
        .field("checkTime", &DynamicGridObstacle2D::checkTime)
        .method("DoUpdateGraphs", &DynamicGridObstacle2D::DoUpdateGraphs);
}

}  // namespace game
