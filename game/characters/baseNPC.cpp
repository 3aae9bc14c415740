/*
 * Runs the talking of an NPC beside a padlock. OnEnable makes the visual and puts Resume on the
 * game master's list; OnDisable undoes both. While the tip balloon is enabled and the padlock is
 * empty, Resume keeps the talk animation on, with one sound per showing and one camera focus for
 * the component's life.
 */
#include "game/characters/baseNPC.h"

#include "engine/serialize/Instantiate.h"
#include "game/characters/NpcVisual.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/CadeadoActvTips.h"
#include "game/guidance/Tips.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

namespace {
constexpr size_t kStandingNpcTalkSound = 1;
constexpr float kStandingNpcFocusSeconds = 2.0f;
}  // namespace

void baseNPC::Init() {
    init = true;
    if (!tips) tips = gameObject().GetComponent<Tips>();
    if (tips) balaoTip = tips->balao;
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    cadeadoActvTips = gameObject().GetComponent<CadeadoActvTips>();
}

void baseNPC::Start() {
    if (!init) Init();
}

void baseNPC::OnEnable() {
    if (!anim) {
        if (engine::SceneObject* v = CreateNpcVisual(gameObject())) {
            objChildren = v;
            anim = v->GetComponentInChildren<engine::Animator>(true);
        }
    }
    // Resume is virtual, so this pointer reaches the override of a derived kind. Remove in
    // OnDisable has to name the same pair.
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Add(*this, &baseNPC::Resume);
}

void baseNPC::OnDisable() {
    // An animator set in the scene has no objChildren and is kept; a visual made here is
    // destroyed, and clearing anim lets the next OnEnable make another.
    if (objChildren && anim) {
        engine::Destroy(objChildren.get());
        objChildren.reset();
        anim.reset();
    }
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Remove(*this, &baseNPC::Resume);
}

void baseNPC::PlayAudio(size_t i) {
    if (audioSource && i < audios.size() && audios[i]) audioSource->PlayOneShot(audios[i]);
}

void baseNPC::Resume() {
    if (!init) Init();
    if (cadeadoClass && cadeadoClass->hasPlacedObject()) {
        if (cadeadoActvTips) cadeadoActvTips->SetEnabled(false);
        return;
    }
    if (!balaoTip || !balaoTip->enabled()) {
        // Cleared while the balloon is hidden, so its next showing plays the sound again.
        playedAudio = false;
        if (anim) anim->SetBool("talk", false);
        return;
    }
    if (!playedAudio) {
        PlayAudio(kStandingNpcTalkSound);
        playedAudio = true;
    }
    if (anim) anim->SetBool("talk", true);
    if (!focusOne) {
        focusOne = true;
        GameMaster* gm = GameMaster::Instance();
        if (gm && gm->events)
            gm->events->StartRoutine(
                gm->events->FocusTimed(kStandingNpcFocusSeconds, transform().position()));
    }
    time = 0.0f;
}

}  // namespace game
