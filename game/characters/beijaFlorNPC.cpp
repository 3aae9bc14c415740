/*
 * Drives a bird that idles at random and hides a key until its padlock holds something. Init hides
 * the key and notes that it did; Resume draws idle actions; a touching piece tagged "cadeado"
 * starts the departure, and RevealKey then shows the key in step with the animation.
 */
#include "game/characters/beijaFlorNPC.h"

#include "engine/base/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/guidance/Tips.h"
#include "game/puzzles/CadeadoClass.h"

ORVIK_REGISTER_COMPONENT(game::beijaFlorNPC, "beijaFlorNPC", s) {
    using T = game::beijaFlorNPC;
    s.field("cadeadoClass", &T::cadeadoClass)
        .field("anim", &T::anim)
        .field("timerAnim", &T::timerAnim)
        .field("tips", &T::tips)
        .field("audios", &T::audios)
        .field("chave", &T::chave);
}

namespace game {

namespace {
// The key shows this far into the leaving animation.
constexpr float kHummingbirdKeyShownAt = 0.4f;
}  // namespace

void beijaFlorNPC::Init() {
    baseNPC::Init();
    // A key that is already hidden is not claimed, so actveChave stays false and the departure
    // leaves that key alone.
    if (chave && chave->enabled() && chave->gameObject().activeInHierarchy()) {
        chave->SetEnabled(false);
        actveChave = true;
    }
}

// Replaces the base step, so the balloon talk does not run here. With timerAnim at 10, a draw
// comes about every ten seconds, whether or not it plays something.
void beijaFlorNPC::Resume() {
    if (!init) Init();
    if (time < timerAnim) {
        time += engine::Time::deltaTime();
        return;
    }
    // Half of the draws (5 .. 9 of 0 .. 9) play the idle action.
    if (engine::Random::Range(0, 10) > 4 && anim) anim->SetTrigger("acao");
    time = 0.0f;
}

void beijaFlorNPC::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("cadeado")) return;
    if (!cadeadoClass || !cadeadoClass->hasPlacedObject()) return;
    // Init sets actveChave, which is tested below, and a trigger may arrive before Start.
    if (!init) Init();
    if (anim) anim->SetTrigger("embora");
    other.gameObject().SetActive(false);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (actveChave) StartRoutine(RevealKey());
}

// Waits for 0.4 of the leaving animation, so a two-second clip shows the key after 0.8 seconds.
engine::Routine beijaFlorNPC::RevealKey() {
    // The idle state's time keeps growing, so only the leaving state's counts.
    while (!anim || !anim->GetCurrentAnimatorStateInfo(0).IsName("embora") ||
           anim->GetCurrentAnimatorStateInfo(0).normalizedTime < kHummingbirdKeyShownAt) {
        if (!anim) co_return;
        co_await engine::Wait::EndOfFrame();
    }
    if (chave) chave->SetEnabled(true);
    actveChave = false;
    co_await engine::Wait::NextFrame();
    SetEnabled(false);
}

}  // namespace game
