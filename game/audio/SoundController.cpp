/*
 * Plays one-shot effects and saves the two sound settings through AppPrefs. The toggles do not
 * touch an audio source.
 */
#include "game/audio/SoundController.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/AppPrefs.h"

ORVIK_REGISTER_COMPONENT(game::SoundController, "SoundController", s) {
    s.field("sourceSFX", &game::SoundController::sourceSFX)
        .field("sourceSFXMain", &game::SoundController::sourceSFXMain);
}

namespace game {

void SoundController::PlayAudio(const std::shared_ptr<engine::AudioClip>& audio) {
    // A missing source or clip makes this a no-op, so callers may pass a null clip.
    if (sourceSFXMain && audio) sourceSFXMain->PlayOneShot(audio);
}

void SoundController::OnSFXToggle(bool state) {
    // returnSFXState answers from this copy, so it must change together with the saved value.
    sfxToggleCurrentState = state;
    AppPrefs::SetInt("sfxVolume", state ? 1 : 0);
}

void SoundController::OnMusicToggle(bool state) {
    AppPrefs::SetFloat("musicVolume", state ? 1.0f : 0.0f);
}

void SoundController::ChangeMusic(int) {
    engine::Log::Debug("SoundController.ChangeMusic: the music is not built yet");
}

}  // namespace game
