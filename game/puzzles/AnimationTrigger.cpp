/*
 * Answers a collider tagged "animation" with a bump or an animation, then a sound.
 */
#include "game/puzzles/AnimationTrigger.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

// References set in the scene win. The padlock and the audio source are also found on inactive
// objects.
void AnimationTrigger::Start() {
    if (!cadeadoClass) cadeadoClass = gameObject().GetComponentInParent<CadeadoClass>(true);
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
    if (!aSource) aSource = gameObject().GetComponentInChildren<engine::AudioSource>(true);
}

void AnimationTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("animation")) return;
    if (cadeadoClass && cadeadoClass->hasPlacedObject()) {
        cadeadoClass->BumpObject(true);
    } else if (anim) {
        anim->SetTrigger("ativa");
    }
    // Outside the choice above, so the sound plays even with no item and no animator.
    if (aSource) aSource->Play();
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::AnimationTrigger, "AnimationTrigger", s) {
    using T = game::AnimationTrigger;
    s.field("anim", &T::anim).field("aSource", &T::aSource).field("cadeadoClass", &T::cadeadoClass);
}
