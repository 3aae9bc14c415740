/*
 * Flies a key once from its starting point to its resting place and then makes it collectable.
 * OnEnable records the start, hides the particle effect and switches the collider off; the first
 * Resume step launches either the arc routine or a tween, and both end in Arrive, which reverses
 * those two measures. ArcStep measures the curve from the recorded start, so that position must be
 * taken before the flight begins.
 */
#include "game/progression/ChaveLivro.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenParams.h"

ORVIK_REGISTER_COMPONENT(game::ChaveLivro, "ChaveLivro", s) {
    using game::ChaveLivro;
    s.field("ease", &ChaveLivro::ease)
        .field("nextPos", &ChaveLivro::nextPos)
        .field("curve", &ChaveLivro::curve)
        .field("speed", &ChaveLivro::speed)
        .field("arcHeight", &ChaveLivro::arcHeight)
        .field("once", &ChaveLivro::once);
}

namespace game {

namespace {

constexpr float kTweenSeconds = 1.0f;
constexpr float kArrivedWithin = 1.0f;

}  // namespace

void ChaveLivro::OnEnable() {
    GameMaster* gm = GameMaster::Instance();
    if (gm) gm->Resume.Add(*this, &ChaveLivro::Resume);
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().GetComponent<engine::ParticleSystem>()) {
            particle = &child->gameObject();
            particle->SetActive(false);
            break;
        }
    }
    startPos = transform().position();
    // Not to be taken on the way: the collider comes on when the key has arrived.
    if (nextPos && !once) {
        if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    }
    // A key already among the collected ones, compared by object identity, hides itself again.
    if (gm) {
        const auto& got = gm->chavesColetadas;
        if (std::any_of(got.begin(), got.end(),
                        [this](const auto& k) { return k.get() == &gameObject(); }))
            gameObject().SetActive(false);
    }
}

void ChaveLivro::OnDisable() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Remove(*this, &ChaveLivro::Resume);
}

void ChaveLivro::Resume() {
    if (!gameObject().activeInHierarchy() || once) return;
    // Set before the nextPos test, so a key without a resting place is also finished after one
    // step.
    once = true;
    if (!nextPos) return;
    if (curve) {
        StartRoutine(ArcFlight());
        return;
    }
    NightTween::Create(&gameObject(), kTweenSeconds,
                       NightTweenParams::New()
                           .Property(NTPropType::transformPosition, nextPos->position())
                           .Ease(ease)
                           .OnFinish([self = engine::Ref<ChaveLivro>(this)] {
                               // The reference is tested because the key may be gone when the
                               // tween finishes.
                               if (self) self->Arrive();
                           }));
}

// x advances at constant speed and is held at the target; y is the straight line plus a parabola
// that is zero at both ends and equals arcHeight halfway. From (0, 0) to (10, 0) with arcHeight 1,
// x = 5 gives 5 * -5 / -25 = 1.
engine::Vector3 ChaveLivro::ArcStep(engine::Vector3 at, engine::Vector3 to, float dt) const {
    const float x0 = startPos.x;
    const float x1 = to.x;
    const float d = x1 - x0;
    const float step = std::max(0.0f, speed) * dt;
    if (std::fabs(d) < kStraightBelow) {
        // Straight above or below: the arc would divide by nothing.
        const float dx = to.x - at.x;
        const float dy = to.y - at.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        if (dist <= step || dist == 0.0f) return {to.x, to.y, at.z};
        return {at.x + dx / dist * step, at.y + dy / dist * step, at.z};
    }
    float x = at.x;
    x = x1 > x ? std::min(x + step, x1) : std::max(x - step, x1);
    const float r = std::clamp((x - x0) / d, 0.0f, 1.0f);
    const float y =
        startPos.y + r * (to.y - startPos.y) + arcHeight * (x - x0) * (x - x1) / (-0.25f * d * d);
    return {x, y, at.z};
}

engine::Routine ChaveLivro::ArcFlight() {
    curveEnd = false;
    while (nextPos) {
        if (curveEnd) {
            Arrive();
            co_return;
        }
        const engine::Vector3 to = nextPos->position();
        const engine::Vector3 at = ArcStep(transform().position(), to, engine::Time::deltaTime());
        transform().setPosition(at);
        // Closeness on both axes counts as arrival, and the key is not snapped to the target.
        // Arrive runs on the following frame, through the test at the top of the loop.
        if (std::fabs(to.x - at.x) < kArrivedWithin && std::fabs(to.y - at.y) < kArrivedWithin)
            curveEnd = true;
        co_await engine::Wait::NextFrame();
    }
}

void ChaveLivro::Arrive() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>(); box && !box->enabled())
        box->SetEnabled(true);
    if (particle) particle->SetActive(true);
    SetEnabled(false);
}

}  // namespace game
