#include "game/audio/SoundController.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::SoundController, "SoundController", s) {
    s.field("sourceSFX", &game::SoundController::sourceSFX)
        .field("sourceSFXMain", &game::SoundController::sourceSFXMain);
}

namespace game {

void SoundController::PlayAudio(const std::shared_ptr<engine::AudioClip>& audio) {
    if (sourceSFXMain && audio) sourceSFXMain->PlayOneShot(audio);
}

}  // namespace game
