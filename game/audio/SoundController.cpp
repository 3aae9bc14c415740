#include "game/audio/SoundController.h"

#include <algorithm>
#include <climits>

#include "engine/analytics/Analytics.h"
#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedValues.h"
#include "game/director/Events.h"
#include "game/ui/UIController.h"

ORVIK_REGISTER_COMPONENT(game::SoundController, "SoundController", s) {
    s.field("sourceMusic", &game::SoundController::sourceMusic)
        .field("sourceSFX", &game::SoundController::sourceSFX)
        .field("sourceSFXMain", &game::SoundController::sourceSFXMain)
        .field("musicToggle", &game::SoundController::musicToggle)
        .field("sfxToggle", &game::SoundController::sfxToggle)
        .field("hubBGM", &game::SoundController::hubBGM)
        .field("commonBGM", &game::SoundController::commonBGM)
        .field("bossBGM", &game::SoundController::bossBGM)
        .field("worldBGM", &game::SoundController::worldBGM)
        .field("maxVolume", &game::SoundController::maxVolume)
        .field("transitionTime", &game::SoundController::transitionTime)
        .field("stopWhenAtZero", &game::SoundController::stopWhenAtZero);
}

namespace game {

namespace {

// Saved settings are compared with 0 only; anything sound is accepted.
constexpr float kSavedSoundRange = 1.0e9f;

float FadeTowards(float current, float target, float maxDelta) {
    if (target > current) return std::min(target, current + maxDelta);
    return std::max(target, current - maxDelta);
}

}  // namespace

void SoundController::Awake() {
    gm = GameMaster::Instance();
    sfxVolume.clear();
    for (const auto& source : sourceSFX) sfxVolume.push_back(source ? source->volume : 0.0f);

    const bool musicOn =
        SavedValues::Float(kMusicKey, -kSavedSoundRange, kSavedSoundRange).value_or(1.0f) > 0.0f;
    const bool sfxOn = SavedValues::Int(kSfxKey, INT_MIN, INT_MAX).value_or(1) > 0;
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(musicOn);
    if (sfxToggle) sfxToggle->SetIsOnWithoutNotify(sfxOn);

    // Through the handlers, so a setting that is off is reported at every start.
    OnSFXToggle(sfxOn);
    OnMusicToggle(musicOn);

    if (musicToggle)
        musicListener_ =
            musicToggle->onValueChanged.AddListener([this](bool on) { OnMusicToggle(on); });
    if (sfxToggle)
        sfxListener_ = sfxToggle->onValueChanged.AddListener([this](bool on) { OnSFXToggle(on); });
    currentSourceVolume = 0.0f;
    instance = this;
    init = true;
}

void SoundController::OnDestroy() {
    if (musicToggle) musicToggle->onValueChanged.RemoveListener(musicListener_);
    if (sfxToggle) sfxToggle->onValueChanged.RemoveListener(sfxListener_);
}

void SoundController::PlayToggleSound() const {
    if (!init || !gm || !gm->uiController) return;
    gm->uiController->PlayEffect(kToggleSound);
}

void SoundController::OnSFXToggle(bool state) {
    PlayToggleSound();
    sfxToggleCurrentState = state;
    if (sfxToggle) sfxToggle->SetIsOnWithoutNotify(state);
    AppPrefs::SetInt(kSfxKey, state ? 1 : 0);

    for (size_t i = 0; i < sourceSFX.size(); ++i) {
        if (!sourceSFX[i]) continue;
        sourceSFX[i]->volume = state && i < sfxVolume.size() ? sfxVolume[i] : 0.0f;
    }
    if (sourceSFXMain) sourceSFXMain->volume = state ? 1.0f : 0.0f;

    const Events* events = gm ? gm->events.get() : nullptr;
    if (!state && !(events && events->endGameStarted)) {
        engine::Analytics::events().LogEvent("Options", engine::AnalyticsService::kParameterGroupId,
                                             "TurnOff_sfx");
        engine::Log::Debug("Desligou SFX");
    }
}

void SoundController::OnMusicToggle(bool state) {
    PlayToggleSound();
    musicToggleCurrentState = state;
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(state);
    if (!state) {
        AppPrefs::SetFloat(kMusicKey, 0.0f);
        volumeMult = 0.0f;
        const Events* events = gm ? gm->events.get() : nullptr;
        if (!(events && (events->endGameStarted || events->bossPirata))) {
            engine::Analytics::events().LogEvent(
                "Options", engine::AnalyticsService::kParameterGroupId, "TurnOff_Music");
            engine::Log::Debug("Desligou Musica");
        }
    } else {
        AppPrefs::SetFloat(kMusicKey, maxVolume);
        volumeMult = maxVolume;
    }
}

std::shared_ptr<engine::AudioClip> SoundController::TrackFor(bool bossMusic) const {
    if (bossMusic) return bossBGM.get();
    const WORLD world = gm ? gm->worldNow : WORLD::Van;
    if (world == WORLD::Van) return hubBGM.get();
    const auto index = static_cast<size_t>(world);
    if (index < worldBGM.size() && worldBGM[index]) return worldBGM[index].get();
    return commonBGM.get();
}

void SoundController::ChangeMusic(bool bossMusic) {
    if (!sourceMusic) return;
    sourceMusic->clip = TrackFor(bossMusic);
    if (!sourceMusic->isPlaying() && sourceMusic->clip && sourceMusic->isActiveAndEnabled())
        sourceMusic->Play();
}

void SoundController::PlayAudio(const std::shared_ptr<engine::AudioClip>& audio) {
    if (sourceSFXMain && audio) sourceSFXMain->PlayOneShot(audio);
}

void SoundController::Update() {
    if (!init) return;
    const float dt = engine::Time::unscaledDeltaTime();
    currentVolumeMult = FadeTowards(currentVolumeMult, volumeMult, 2.0f * dt);
    if (!sourceMusic || !sourceMusic->isPlaying()) return;
    const float step = transitionTime > 0.0f ? dt / transitionTime : maxVolume;
    currentSourceVolume = FadeTowards(currentSourceVolume, maxVolume, step);
    if (currentSourceVolume == 0.0f && stopWhenAtZero) sourceMusic->Stop();
    sourceMusic->volume = currentVolumeMult * currentSourceVolume;
}

}  // namespace game
