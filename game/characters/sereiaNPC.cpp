#include "game/characters/sereiaNPC.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/AppPrefs.h"
#include "game/guidance/Tips.h"
#include "game/progression/ChaveLivro.h"
#include "game/puzzles/CadeadoClass.h"

ORVIK_REGISTER_COMPONENT(game::sereiaNPC, "sereiaNPC", s) {
    using T = game::sereiaNPC;
    s.field("cadeadoClass", &T::cadeadoClass)
        .field("anim", &T::anim)
        .field("timerAnim", &T::timerAnim)
        .field("tips", &T::tips)
        .field("audios", &T::audios);
}

namespace game {

namespace {
// A draw of 0 .. 2 below this plays the idle action (about 82 % of the draws).
constexpr float kMermaidActionBelow = 1.65f;
}  // namespace

void sereiaNPC::Init() {
    baseNPC::Init();
    // The padlock forgets its book key once it has released it: take it now.
    if (cadeadoClass && cadeadoClass->npc)
        chaveLiberada = cadeadoClass->npc->GetComponent<ChaveLivro>();
}

void sereiaNPC::OnEnable() {
    baseNPC::OnEnable();
    animTocando = false;
}

void sereiaNPC::Resume() {
    baseNPC::Resume();
    if (cadeadoClass && cadeadoClass->hasPlacedObject() && chaveLiberada) {
        // The key switches its flight off once it lies at its resting place; it waits there
        // until it is taken.
        const bool waiting = chaveLiberada->gameObject().activeInHierarchy();
        if (anim) anim->SetBool("dandoChave", waiting);
        if (waiting) heldOut = true;
        // Between the pearl settling in her hand and the key's release the key is not out yet:
        // the crown waits until it has been held out, or was taken in an earlier session.
        const bool taken =
            heldOut || AppPrefs::HasKey(chaveLiberada->gameObject().name() + "_chaveLivro_");
        if (!waiting && taken && !coroaPosta) {
            coroaPosta = true;
            if (tips) tips->SetEnabled(false);
            if (anim) anim->SetBool("coroa", true);
        }
    }
    if (animTocando) return;
    if (time < timerAnim) {
        time += engine::Time::deltaTime();
        return;
    }
    // One decimal, halves to the even tenth.
    const float draw = std::nearbyint(engine::Random::Range(0.0f, 2.0f) * 10.0f) / 10.0f;
    engine::Log::Debug(name() + " draw " + std::to_string(draw));
    if (draw < kMermaidActionBelow) {
        if (anim) anim->SetTrigger("acao");
        animTocando = true;
        StartRoutine(WaitIdle());
    } else {
        time = 0.0f;
    }
}

engine::Routine sereiaNPC::WaitIdle() {
    co_await engine::Wait::Seconds(1.0f);
    while (anim && !anim->GetCurrentAnimatorStateInfo(0).IsTag("idle"))
        co_await engine::Wait::EndOfFrame();
    animTocando = false;
    time = 0.0f;
}

}  // namespace game
