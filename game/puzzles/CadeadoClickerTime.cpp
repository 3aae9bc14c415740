/*
 * Runs the timed opening of a padlock. A tap is accepted once the padlock holds its object and the
 * active character is close enough; it starts the unlocking and sets actv, which lets the
 * per-frame step count time. That step fills the clock image and, at the limit, runs the unlocking
 * a second time and returns to the idle state. GameMaster supplies both the per-frame call and the
 * active character, so the countdown moves only while this component is registered there.
 */
#include "game/puzzles/CadeadoClickerTime.h"

#include "engine/base/Log.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/audio/SoundController.h"
#include "game/core/GameMaster.h"
#include "game/guidance/BalaoTip.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

void CadeadoClickerTime::Start() {
    gm = GameMaster::Instance();
    cadeadoClass = gameObject().GetComponent<CadeadoClass>();
    if (gm) character = gm->activatedPlayer;
    Register();
    tip = gameObject().GetComponentInChildren<BalaoTip>(true);
    if (tip) tip->SetEnabled(true);
}

void CadeadoClickerTime::OnEnable() {
    // Before the first run Start registers; later only a padlock holding its object ticks.
    if (started() && cadeadoClass && cadeadoClass->hasPlacedObject()) Register();
}

void CadeadoClickerTime::OnDisable() {
    // Pairs with the Add in Register. Clearing the flag afterwards lets OnEnable register again.
    if (gm && registered_) gm->Resume.Remove(*this, &CadeadoClickerTime::Resume);
    registered_ = false;
}

void CadeadoClickerTime::Register() {
    if (!gm) gm = GameMaster::Instance();
    // The flag keeps repeated calls from Start, OnEnable or elsewhere from adding the step twice,
    // which would make the timer run at double speed.
    if (!gm || registered_) return;
    gm->Resume.Add(*this, &CadeadoClickerTime::Resume);
    registered_ = true;
}

void CadeadoClickerTime::ClickedCadeadoTimer() {
    // While actv is set further taps are ignored, so tapping again cannot restart or extend a
    // running countdown.
    if (!cadeadoClass || !cadeadoClass->hasPlacedObject() || actv) return;
    if (gm) character = gm->activatedPlayer;
    if (character) {
        const engine::Vector3 d = character->transform().position() - transform().position();
        // Depth is left out of the distance: an offset of (1.2, 1.6, 5) measures 2.0, which still
        // counts because the test below rejects only values above kReach.
        distance = engine::Vector2{d.x, d.y}.magnitude();
    }
    if (!character || distance > kReach) return;
    if (cadeadoClass->anim) cadeadoClass->anim->SetTrigger("ativa");
    PlayClip(audioAbrindo);
    cadeadoClass->StartRoutine(cadeadoClass->UnlockItens());
    actv = true;
    if (tip) tip->SetEnabled(false);
    ShowClock(true);
    if (imgClock) imgClock->fillAmount = 0.0f;
    engine::Log::Debug("CadeadoClickerTime " + name() + ": the passage opens");
}

void CadeadoClickerTime::Resume() {
    if (gm) character = gm->activatedPlayer;
    if (character) {
        const engine::Vector3 d = character->transform().position() - transform().position();
        distance = engine::Vector2{d.x, d.y}.magnitude();
    }
    // With no limit the step stops here, so actv stays set after the first accepted tap and the
    // passage is not closed by time. The distance above is refreshed either way.
    if (timerMax <= 0 || !actv) return;
    timer += engine::Time::deltaTime();
    // The fill is the elapsed share of the limit: 2 seconds into a timerMax of 8 gives 0.25.
    if (imgClock) imgClock->fillAmount = timer / static_cast<float>(timerMax);
    if (timer < static_cast<float>(timerMax)) return;
    if (cadeadoClass && cadeadoClass->anim) cadeadoClass->anim->SetTrigger("desativa");
    PlayClip(audioFechando);
    if (cadeadoClass) cadeadoClass->StartRoutine(cadeadoClass->UnlockItens());
    actv = false;
    // The next tap does not zero the timer itself, so it has to be reset here for a full
    // countdown.
    timer = 0.0f;
    ShowClock(false);
    engine::Log::Debug("CadeadoClickerTime " + name() + ": the time is up");
}

void CadeadoClickerTime::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && gm && gm->soundController) gm->soundController->PlayAudio(clip);
}

void CadeadoClickerTime::ShowClock(bool shown) {
    if (timerClock) timerClock->SetActive(shown);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::CadeadoClickerTime, "CadeadoClickerTime", s) {
    using T = game::CadeadoClickerTime;
    // The running state (timer, actv) is registered next to the scene settings. The GameMaster
    // reference and registered_ are not, since Start and Register set them up again.
    s.field("audioAbrindo", &T::audioAbrindo)
        .field("audioFechando", &T::audioFechando)
        .field("timerMax", &T::timerMax)
        .field("timerClock", &T::timerClock)
        .field("imgClock", &T::imgClock)
        .field("timer", &T::timer)
        .field("actv", &T::actv)
        .field("distance", &T::distance)
        .field("character", &T::character)
        .field("cadeadoClass", &T::cadeadoClass)
        .field("tip", &T::tip)
        .method("ClickedCadeadoTimer", &T::ClickedCadeadoTimer);
}
