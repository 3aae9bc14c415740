/*
 * Sends a knight off to a target and remembers that he went. ActiveNPC is the whole course: a
 * saved departure is replayed at once, otherwise he rises, takes off, flies in a straight line
 * without pathfinding, is saved and switched off. Leave ends both courses.
 */
#include "game/characters/cavaleiroNPC.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/characters/NpcVisual.h"
#include "game/core/AppPrefs.h"
#include "game/guidance/Tips.h"
#include "game/puzzles/CadeadoClass.h"

ORVIK_REGISTER_COMPONENT(game::cavaleiroNPC, "cavaleiroNPC", s) {
    using T = game::cavaleiroNPC;
    s.field("cadeadoClass", &T::cadeadoClass)
        .field("anim", &T::anim)
        .field("timerAnim", &T::timerAnim)
        .field("tips", &T::tips)
        .field("audios", &T::audios)
        .field("speed", &T::speed)
        .field("blockParede", &T::blockParede)
        .field("endPos", &T::endPos);
}

namespace game {

namespace {
constexpr const char* kKnightLeftSuffix = "_posNPC_";
constexpr size_t kKnightFlySound = 0;
// A controller without the flying state must not keep him on the ground for good.
constexpr float kLongestTakeOff = 5.0f;
}  // namespace

void cavaleiroNPC::Init() {
    baseNPC::Init();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

void cavaleiroNPC::Leave() {
    // Switched off before the rescan, so the new grid is built without him in the way.
    gameObject().SetActive(false);
    RescanNpcGraph(gameObject());
}

// The caller may run this before Start, hence the Init. A null target ends it before anything is
// saved or animated.
engine::Routine cavaleiroNPC::ActiveNPC(engine::Ref<engine::Transform> target) {
    // 1.
    if (!init) Init();
    direction = target;
    if (!target) {
        engine::Log::Error("cavaleiroNPC.ActiveNPC(" + gameObject().path() +
                           "): sent to nothing; he stays where he is");
        co_return;
    }
    // The key is his name plus the suffix, so two knights of one name would share one saved
    // departure.
    if (AppPrefs::HasKey(name() + kKnightLeftSuffix) &&
        AppPrefs::GetInt(name() + kKnightLeftSuffix) == 1) {
        transform().setPosition(target->position());
        Leave();
        co_return;
    }
    // 2.
    if (boxCollider) boxCollider->SetEnabled(true);
    canMove = true;
    if (anim) anim->SetTrigger("sobe");
    co_await engine::Wait::Seconds(1.0f);
    // 3.
    if (anim) anim->SetTrigger("voa");
    PlayAudio(kKnightFlySound);
    // 4.
    float waited = 0.0f;
    while (anim && !anim->GetCurrentAnimatorStateInfo(0).IsName("voa") &&
           waited < kLongestTakeOff) {
        co_await engine::Wait::EndOfFrame();
        waited += engine::Time::deltaTime();
    }
    // 5.
    while (direction) {
        const engine::Vector3 at = transform().position();
        const engine::Vector3 to = direction->position();
        const float dx = to.x - at.x;
        const float dy = to.y - at.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        // One unit away counts as arrived. This also keeps the divisions by dist below away from
        // zero.
        if (dist <= 1.0f) break;
        // Capped at the distance left, so a long frame cannot overshoot. At speed 3 and a frame of
        // 0.02 seconds the step is 0.06; for a target 3 right and 4 up, dist is 5 and he moves
        // 0.036 and 0.048.
        const float step = std::min(speed * engine::Time::deltaTime(), dist);
        transform().setPosition({at.x + dx / dist * step, at.y + dy / dist * step, 0.0f});
        engine::Log::Debug(name() + " to (" + std::to_string(direction->localPosition().x) + ", " +
                           std::to_string(direction->localPosition().y) + ")");
        co_await engine::Wait::NextFrame();
    }
    // 6. His name is saved too: the loader only restores NPCs saved under their name.
    canMove = false;
    // Reached also when direction becomes null in flight; he then leaves from where he is.
    endPos = 1;
    AppPrefs::SetInt(name() + kKnightLeftSuffix, 1);
    AppPrefs::SetString(name(), name());
    Leave();
}

}  // namespace game
