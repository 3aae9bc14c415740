/*
 * Flies an object along an arc by moving x at a steady speed and working out y from x, so the
 * height gathers no error from frame to frame. Awake stores the start point, Start launches
 * Flight, and Flight runs StepFlight once per frame until end is set. The target's position is
 * read anew in each step, so a moving target reshapes the arc.
 */
#include "game/puzzles/chaveParabola.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Below this horizontal distance the arc's formula divides by (almost) zero: fly straight.
constexpr float kStraightFlight = 1e-4f;
}  // namespace

void chaveParabola::Awake() { startPos = transform().position(); }

void chaveParabola::Start() { StartRoutine(Flight()); }

void chaveParabola::Test() {
    transform().setPosition(startPos);
    // Must be cleared before the routine starts, or its loop would exit at once.
    end = false;
    StartRoutine(Flight());
}

void chaveParabola::StepFlight(float dt) {
    if (!targetPos) return;
    const Vector3 target = targetPos->transform().position();
    const Vector3 pos = transform().position();
    const float x0 = startPos.x;
    const float x1 = target.x;
    const float d = x1 - x0;
    Vector3 next = pos;
    if (std::fabs(d) < kStraightFlight) {
        const Vector2 flat = Vector2::MoveTowards({pos.x, pos.y}, {target.x, target.y}, speed * dt);
        next.x = flat.x;
        next.y = flat.y;
    } else {
        const float x = engine::Mathf::MoveTowards(pos.x, x1, speed * dt);
        const float baseY = engine::Mathf::Lerp(startPos.y, target.y, (x - x0) / d);
        // Zero at both ends and arcHeight halfway: from x0 = 0 to x1 = 10 at x = 5 with height 1,
        // 5 * -5 / (-0.25 * 100) = 1.
        const float arc = arcHeight * (x - x0) * (x - x1) / (-0.25f * d * d);
        next.x = x;
        next.y = baseY + arc;
    }
    transform().setPosition(next);
    // Arrival counts from less than 1 unit away, and the object is not snapped onto the target.
    if (Vector2::Distance({next.x, next.y}, {target.x, target.y}) < 1.0f) end = true;
}

engine::Routine chaveParabola::Flight() {
    while (!end) {
        if (!targetPos) co_return;
        StepFlight(engine::Time::deltaTime());
        co_await engine::Wait::EndOfFrame();
    }
}

ORVIK_REGISTER_COMPONENT(game::chaveParabola, "chaveParabola", s) {
    s.field("targetPos", &chaveParabola::targetPos)
        .field("speed", &chaveParabola::speed)
        .field("arcHeight", &chaveParabola::arcHeight)
        .field("startPos", &chaveParabola::startPos)
        .field("end", &chaveParabola::end)
        .method("Test", &chaveParabola::Test);
}

}  // namespace game
