#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

// The music and sound-effect settings, on the game master's object.
// Only declared so far: its behaviour is built with its own subsystem. The members below are
// the ones other components read; until the controller is built nothing fills them, so the
// effects setting reads as a first run has it (on).
class SoundController : public engine::Behaviour {
    ORVIK_COMPONENT("SoundController")
  public:
    // The scene's effect sources and their authored volumes (same index).
    std::vector<engine::Ref<engine::AudioSource>> sourceSFX;
    std::vector<float> sfxVolume;
    bool sfxToggleCurrentState = true;
    // Plays one-shot effects for other components.
    engine::Ref<engine::AudioSource> sourceSFXMain;

    bool returnSFXState() const { return sfxToggleCurrentState; }

    // Plays `audio` once on sourceSFXMain.
    void PlayAudio(const std::shared_ptr<engine::AudioClip>& audio);
    // The two settings (effects: saved as "sfxVolume" 1 or 0; music: "musicVolume").
    void OnMusicToggle(bool state);
    void OnSFXToggle(bool state);
    // Changes the music to the current world's. Not built yet: it only says so in the log.
    void ChangeMusic(int index);
};

}  // namespace game
