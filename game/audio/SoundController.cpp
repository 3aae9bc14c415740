#include "game/audio/SoundController.h"

#include "engine/app/Log.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::SoundController, "SoundController", s) {
    s.field("sourceSFX", &game::SoundController::sourceSFX)
        .field("sourceSFXMain", &game::SoundController::sourceSFXMain);
}

namespace game {

void SoundController::PlayAudio(const std::shared_ptr<engine::AudioClip>& audio) {
    if (sourceSFXMain && audio) sourceSFXMain->PlayOneShot(audio);
}

void SoundController::ChangeMusic(int) {
    engine::Log::Debug("SoundController.ChangeMusic: the music is not built yet");
}

}  // namespace game
