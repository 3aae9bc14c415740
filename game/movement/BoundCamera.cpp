/*
 * Keeps a camera rig on the active player and its zoom matched to the screen shape. Resume,
 * subscribed to the game master's event while enabled, either glides to a focus point or springs
 * towards a goal shifted in the walking direction, clamped to a box. LateUpdate only watches for a
 * changed screen size, then rescales zoom and dead zone and jumps back to the player. Zoom
 * requests are given for the reference screen and pass through CalcRatioZoom; appliedCorrection_
 * remembers the factor in force, so a resize can swap it for the new one.
 */
#include "game/movement/BoundCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/GameMaster.h"
#include "game/movement/PlayerController.h"

namespace game {

using engine::Vector3;

namespace {

// Orthographic size units per second, used when ChangeZoom is given a speed of 0.
constexpr float kDefaultZoomOutSpeed = 0.75f;
constexpr float kDefaultZoomInSpeed = 1.75f;

// Critically damped spring towards `target` (the usual game-engine smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
    // Besides skipping a paused frame, this protects the division by dt further down.
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, and so its speed. Resume passes infinity, which leaves
    // the distance unlimited.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // never overshoot the goal
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // The output was just set to the goal, so this leaves the velocity at zero.
        velocity = (output - originalTarget) / dt;
    }
    return output;
}

// Spherical interpolation of two position vectors (direction by angle, length linearly), with
// t not clamped.
Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float ma = a.magnitude();
    const float mb = b.magnitude();
    // A vector of almost no length has no direction to turn, so the blend is linear.
    if (ma < 1e-6f || mb < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
    const Vector3 na = a / ma;
    const Vector3 nb = b / mb;
    const float dot = std::clamp(Vector3::Dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot);
    if (theta < 1e-5f) return Vector3::LerpUnclamped(a, b, t);
    // The part of nb at right angles to na; together they span the plane of the turn.
    Vector3 ortho = nb - na * dot;
    if (ortho.magnitude() < 1e-5f) {
        // the same direction: only the length changes
        if (dot > 0.0f) return Vector3::LerpUnclamped(a, b, t);
        // opposite directions: turn about any axis at right angles to a
        ortho =
            std::fabs(na.x) < 0.9f ? Vector3::Cross(na, {1, 0, 0}) : Vector3::Cross(na, {0, 1, 0});
    }
    ortho = ortho.normalized();
    // The turn is about the world origin. From (1,0,0) to (0,2,0) with t = 0.5, the angle is 45
    // degrees and the length 1.5, giving about (1.06, 1.06, 0).
    const float angle = theta * t;
    const Vector3 dir = na * std::cos(angle) + ortho * std::sin(angle);
    return dir * (ma + (mb - ma) * t);
}

}  // namespace

void BoundCamera::Awake() {
    gm = GameMaster::Instance();
    if (!player) TakeActivePlayer();
    if (gm && gm->mainCanvas) {
        if (auto* scaler = gm->mainCanvas->gameObject().GetComponent<engine::CanvasScaler>()) {
            const engine::Vector2 ref = scaler->referenceResolution;
            // Must be known before the CalcRatioZoom calls below, which multiply by it.
            if (ref.y > 0.0f) canvasRatio = ref.x / ref.y;
        }
    }
    if (player && player->transform().parent()) {
        animPlayer =
            player->transform().parent()->gameObject().GetComponentInChildren<engine::Animator>(
                true);
    }
    cam = gameObject().GetComponentInChildren<engine::Camera>(true);
    // Scaled along with the zoom, so the dead zone keeps the same share of the view.
    movementThreshold = CalcRatioZoom(movementThreshold);
    // The scene's size is a zoom like any other: corrected, so the box fits it from the start.
    if (cam) cam->orthographicSize = CalcRatioZoom(cam->orthographicSize);
    // CalcRatioZoom(1) is the bare factor; OnScreenResized divides by it to undo this correction.
    appliedCorrection_ = CalcRatioZoom(1.0f);
    screenWidth_ = engine::Application::screenWidth();
    screenHeight_ = engine::Application::screenHeight();
}

void BoundCamera::LateUpdate() {
    if (engine::Application::screenWidth() == screenWidth_ &&
        engine::Application::screenHeight() == screenHeight_)
        return;
    screenWidth_ = engine::Application::screenWidth();
    screenHeight_ = engine::Application::screenHeight();
    OnScreenResized();
}

void BoundCamera::OnScreenResized() {
    const float correction = CalcRatioZoom(1.0f);
    if (appliedCorrection_ > 0.0f) {
        // Swaps the old factor for the new one: going from 1.0 to 1.25 turns a size of 5 into
        // 6.25.
        const float f = correction / appliedCorrection_;
        movementThreshold *= f;
        if (cam) cam->orthographicSize *= f;
    }
    appliedCorrection_ = correction;
    if (zoomCoroutine.running()) {
        // its goal was corrected for the old shape
        StopRoutine(zoomCoroutine);
        // Restarts from the uncorrected request, so ChangeZoom works out its goal for the new
        // shape and carries on from the current size.
        ChangeZoomFunct(zoomValue_, zoomSpeed_);
    }
    if (focusing) return;  // the glide goes on to its point
    // Drops the spring's momentum, which would otherwise push the camera on after the jump below.
    velocity = {};
    actvMoveCamera = false;
    if (player || (gm && gm->activatedPlayer)) FocusPlayer();
}

void BoundCamera::OnEnable() {
    if (!gm) gm = GameMaster::Instance();
    if (gm) gm->Resume.Add(*this, &BoundCamera::Resume);
}

void BoundCamera::OnDisable() {
    // Fetches the instance afresh instead of using gm, and does nothing when there is none.
    if (GameMaster* master = GameMaster::Instance())
        master->Resume.Remove(*this, &BoundCamera::Resume);
}

void BoundCamera::TakeActivePlayer() {
    if (!gm || !gm->activatedPlayer) return;
    engine::SceneObject& character = *gm->activatedPlayer;
    // Matches only when the character itself is followed. With a centre point, player refers to
    // that child, so the lookups below run again on each call.
    if (player.get() == &character) return;
    auto* controller = character.GetComponent<PlayerController>();
    player = controller && controller->centerPoint ? controller->centerPoint.get() : &character;
    animPlayer = character.GetComponentInChildren<engine::Animator>(true);
}

void BoundCamera::Resume() {
    // The centre point is a child of the character, so this runs every frame and follows a
    // character switch at once.
    TakeActivePlayer();
    engine::Transform& rig = transform();
    const float dt = engine::Time::deltaTime();

    if (focusing) {
        focusPos.z = rig.position().z;
        // Covers a fraction of the remaining way per frame: smoothFocus 3 at 0.02 s gives 6
        // percent, so the glide slows as it nears the point. The box is not applied here.
        rig.setPosition(SlerpUnclamped(rig.position(), focusPos, dt * smoothFocus));
        return;
    }
    if (!player) return;

    camPos = MoveSide();
    const Vector3 current = rig.position();
    const float inf = std::numeric_limits<float>::infinity();
    const float x = SmoothDamp(current.x, camPos.x, velocity.x, smoothTimeX, inf, dt);
    const float y = SmoothDamp(current.y, camPos.y, velocity.y, smoothTimeY, inf, dt);
    // The depth stays as it is; MoveSide later takes its z from this vector.
    tempPos = {x, y, current.z};

    const Vector3 p = player->transform().position();
    // Measured only while the camera rests. Once it moves, the differences stay frozen at or above
    // the threshold, so it keeps following until the animator stops reporting "moving" instead of
    // halting as soon as it is close.
    if (!actvMoveCamera) {
        xDifference = std::fabs(p.x - tempPos.x);
        yDifference = std::fabs(p.y - tempPos.y);
    }
    // Either axis alone is enough to leave the dead zone.
    if (xDifference >= movementThreshold || yDifference >= movementThreshold) {
        actvMoveCamera = animPlayer && animPlayer->GetBool("moving");
        Vector3 next = tempPos;
        if (bounds && !focusing) Clamp(next);
        rig.setPosition(next);
    } else {
        actvMoveCamera = false;
    }
}

Vector3 BoundCamera::MoveSide() {
    direction = animPlayer ? animPlayer->GetFloat("direction") : 0.0f;
    const Vector3 p = player ? player->transform().position() : transform().position();
    Vector3 goal{p.x, p.y, tempPos.z};
    // Zero or less, including a missing animator, means no shift: the goal is the player's own
    // position. Above that the value selects a side, so 180 falls between 113 and 203 and shifts
    // the goal along +x.
    if (direction <= 0.0f) return goal;
    if (direction < 113.0f) {
        goal.y -= modValueCamera;  // walking down
    } else if (direction < 203.0f) {
        goal.x += modValueCamera;  // walking right
    } else if (direction < 293.0f) {
        goal.y += modValueCamera;  // walking up
    } else {
        goal.x -= modValueCamera;  // walking left
    }
    return goal;
}

void BoundCamera::FocusPlayer() {
    TakeActivePlayer();
    camPos = MoveSide();
    // Jumps without the spring, and clamps whatever the bounds flag says.
    Vector3 next = camPos;
    Clamp(next);
    transform().setPosition(next);
}

void BoundCamera::EffectiveBox(Vector3& lo, Vector3& hi) const {
    lo = minCameraPos;
    hi = maxCameraPos;
    const float correction = CalcRatioZoom(1.0f);
    if (!cam || correction <= 0.0f) return;
    // The same zoom on the reference screen, against the view on this one.
    const float reference = cam->orthographicSize / correction;
    const engine::Vector2 shown = cam->halfExtents();
    // The box limits the camera's centre for the reference view, so a larger view must pull the
    // edges in. A shown half height of 6.5 against a reference of 5 gives growY = -1.5, moving
    // both edges inwards by 1.5.
    const float growX = reference * canvasRatio - shown.x;
    const float growY = reference - shown.y;
    auto axis = [](float& a, float& b, float grow) {
        // Remembers whether the corners were in order, so that a box swapped from the start is not
        // collapsed below.
        const bool proper = a <= b;
        a -= grow;
        b += grow;
        // For example, 0 to 2 with grow -1.5 becomes 1.5 to 0.5, and both edges settle on the
        // middle, 1.
        if (proper && a > b) a = b = (a + b) * 0.5f;  // the view is larger than the room
    };
    axis(lo.x, hi.x, growX);
    axis(lo.y, hi.y, growY);
}

void BoundCamera::Clamp(Vector3& p) const {
    Vector3 lo, hi;
    EffectiveBox(lo, hi);
    // min then max, so a box with its corners swapped still gives a defined position
    p.x = std::min(std::max(p.x, lo.x), hi.x);
    p.y = std::min(std::max(p.y, lo.y), hi.y);
    // EffectiveBox leaves z alone, so the depth limits are those set in the scene.
    p.z = std::min(std::max(p.z, lo.z), hi.z);
}

float BoundCamera::CalcRatioZoom(float value) const {
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    // Without a usable screen size the value passes through uncorrected, which also avoids
    // dividing by zero.
    if (w <= 0.0f || h <= 0.0f) return value;
    // Size times aspect stays value times canvasRatio, so the visible width is the same on
    // different screens. Below kNarrowestAspect the size stops growing and the view gets narrower
    // instead.
    return value * canvasRatio / std::max(w / h, kNarrowestAspect);
}

engine::Routine BoundCamera::ChangeZoom(float value, float speed) {
    // Kept uncorrected and stored before the first wait, since OnScreenResized may restart the
    // zoom from these two values at any later frame.
    zoomValue_ = value;
    zoomSpeed_ = speed;
    const float goal = CalcRatioZoom(value);
    engine::Log::Debug("BoundCamera zoom goal " + std::to_string(goal));
    if (!cam) co_return;
    // The direction is chosen once. At the default speed, growing from 5 to 6.5 takes 1.5 / 0.75 =
    // 2 seconds.
    if (cam->orthographicSize < goal) {
        if (speed == 0.0f) speed = kDefaultZoomOutSpeed;
        // The camera is tested again after each wait, because it may have gone in the meantime.
        while (cam && cam->orthographicSize < goal) {
            cam->orthographicSize = engine::Mathf::MoveTowards(cam->orthographicSize, goal,
                                                               engine::Time::deltaTime() * speed);
            co_await engine::Wait::NextFrame();
        }
    } else {
        if (speed == 0.0f) speed = kDefaultZoomInSpeed;
        while (cam && cam->orthographicSize > goal) {
            cam->orthographicSize = engine::Mathf::MoveTowards(cam->orthographicSize, goal,
                                                               engine::Time::deltaTime() * speed);
            co_await engine::Wait::NextFrame();
        }
    }
    if (cam) cam->orthographicSize = goal;
}

void BoundCamera::ChangeZoomFunct(float value, float speed) {
    // The handle lets OnScreenResized see that a zoom is still running and stop it.
    zoomCoroutine = StartRoutine(ChangeZoom(value, speed));
}

}  // namespace game

// The screen size, the applied correction and the pending zoom request are not listed: Awake and
// ChangeZoom set them at run time. movementThreshold is expected in reference-screen terms,
// because Awake scales it.
ORVIK_REGISTER_COMPONENT(game::BoundCamera, "BoundCamera", s) {
    using T = game::BoundCamera;
    s.field("smoothTimeX", &T::smoothTimeX)
        .field("smoothTimeY", &T::smoothTimeY)
        .field("velocity", &T::velocity)
        .field("bounds", &T::bounds)
        .field("minCameraPos", &T::minCameraPos)
        .field("maxCameraPos", &T::maxCameraPos)
        .field("modValueCamera", &T::modValueCamera)
        .field("movementThreshold", &T::movementThreshold)
        .field("smoothFocus", &T::smoothFocus)
        .field("focusing", &T::focusing)
        .field("focusPos", &T::focusPos)
        .field("player", &T::player)
        .field("animPlayer", &T::animPlayer)
        .field("direction", &T::direction)
        .field("camPos", &T::camPos)
        .field("tempPos", &T::tempPos)
        .field("xDifference", &T::xDifference)
        .field("yDifference", &T::yDifference)
        .field("actvMoveCamera", &T::actvMoveCamera)
        .field("canvasRatio", &T::canvasRatio)
        .field("gm", &T::gm)
        .field("cam", &T::cam)
        .method("FocusPlayer", &T::FocusPlayer);
}
