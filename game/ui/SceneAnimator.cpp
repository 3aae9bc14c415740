/*
 * Alternates between waiting and firing, driven by the game master's Resume list instead of its
 * own Update. Once the timer is full, each step spends one trigger from qnt; when none are left,
 * the timer restarts and a new count is drawn.
 */
#include "game/ui/SceneAnimator.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"

ORVIK_REGISTER_COMPONENT(game::SceneAnimator, "SceneAnimator", s) {
    using T = game::SceneAnimator;
    s.field("animators", &T::animators)
        .field("maxTime", &T::maxTime)
        .field("qntMaxAnim", &T::qntMaxAnim);
}

namespace game {

void SceneAnimator::Start() { qnt = engine::Random::Range(1, 4); }

void SceneAnimator::OnEnable() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Add(*this, &SceneAnimator::Resume);
    timer = 0.0f;
}

void SceneAnimator::OnDisable() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Remove(*this, &SceneAnimator::Resume);
}

void SceneAnimator::Resume() {
    if (animators.empty()) {
        SetEnabled(false);
        return;
    }
    if (timer < maxTime) {
        timer += engine::Time::deltaTime();
        return;
    }
    if (qnt > 0) {
        // The same animator may be drawn twice in a round, and an empty entry still uses up a
        // turn.
        const int i = engine::Random::Range(0, static_cast<int>(animators.size()));
        if (engine::Animator* a = animators[static_cast<size_t>(i)].get()) a->SetTrigger("ativa");
        --qnt;
    }
    if (qnt <= 0) {
        timer = 0.0f;
        // The upper bound is exclusive, so a setting of 4 draws 1 to 3. The floor of 2 keeps the
        // range from being empty: smaller settings give 1.
        qnt = engine::Random::Range(1, std::max(2, qntMaxAnim));
    }
}

}  // namespace game
