#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/ui/Toggle.h"

namespace game {

class GameMaster;

// The music and the on/off settings of music and sound effects, on the game master's object.
//
// Both settings are saved at once and restored when the scene starts: "musicVolume" (float, 0
// when off, maxVolume when on) and "sfxVolume" (int 0 or 1); a missing key means on. The music
// has two fades that multiply: the setting factor follows the music switch within half a
// second, and the source's own fade rises from silence over transitionTime once it plays. Both
// run on real frame time, so the pause panel's toggle still fades while the game is paused.
//
// The pause panel's toggles call OnMusicToggle / OnSFXToggle through the value-change handlers
// registered here at start; a scene must not wire them to the toggles a second time.
class SoundController : public engine::Behaviour {
    ORVIK_COMPONENT("SoundController")
  public:
    static constexpr const char* kMusicKey = "musicVolume";
    static constexpr const char* kSfxKey = "sfxVolume";
    // The interface sound played when a setting is changed by hand.
    static constexpr int kToggleSound = 5;

    // The last controller created.
    static inline engine::Ref<SoundController> instance;

    // Scene settings.
    engine::Ref<engine::AudioSource> sourceMusic;
    // The scene's effect sources; their authored volumes are recorded in sfxVolume (same index).
    std::vector<engine::Ref<engine::AudioSource>> sourceSFX;
    // Plays one-shot effects for other components.
    engine::Ref<engine::AudioSource> sourceSFXMain;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> sfxToggle;
    // Hub, world and boss tunes. A missing file is logged when the scene loads and that music
    // stays silent.
    engine::OptionalAsset<engine::AudioClip> hubBGM;
    engine::OptionalAsset<engine::AudioClip> commonBGM;
    engine::OptionalAsset<engine::AudioClip> bossBGM;
    // Optional tunes of their own for the worlds, by WORLD value; a world without one plays
    // commonBGM.
    std::vector<engine::OptionalAsset<engine::AudioClip>> worldBGM;
    float maxVolume = 1.0f;
    float transitionTime = 0.8f;  // seconds of the source's own fade from 0 to 1
    bool stopWhenAtZero = false;

    // Code-set state, read by other components.
    std::vector<float> sfxVolume;
    bool musicToggleCurrentState = true;
    bool sfxToggleCurrentState = true;
    float volumeMult = 1.0f;         // the music setting's target: 0 off, maxVolume on
    float currentVolumeMult = 0.0f;  // the setting factor on its way to volumeMult
    float currentSourceVolume = 0.0f;
    engine::Ref<GameMaster> gm;
    bool init = false;

    bool returnMusicState() const { return musicToggleCurrentState; }
    bool returnSFXState() const { return sfxToggleCurrentState; }

    // Applies the music setting and saves it; off fades the music out (and sends "Options"
    // "TurnOff_Music" unless the end game or the pirate boss fight is on). Also what a boss that
    // silences the music calls, and the music toggle's handler.
    void OnMusicToggle(bool state);
    // Applies the effects setting and saves it: every effect source is silenced or given its
    // authored volume back at once; off sends "Options" "TurnOff_sfx" unless the end game is on.
    // Also the effects toggle's handler.
    void OnSFXToggle(bool state);
    // Chooses the track: the boss tune when bossMusic, else the hub's in the van, else the
    // world's. It starts the music source unless that is already playing it, so a change between
    // worlds with the same tune does not restart it. Called on world changes and when a boss
    // fight starts and ends.
    void ChangeMusic(bool bossMusic);
    // Plays `audio` once on sourceSFXMain.
    void PlayAudio(const std::shared_ptr<engine::AudioClip>& audio);

    // The tune ChangeMusic picks (nullptr when its file is missing).
    std::shared_ptr<engine::AudioClip> TrackFor(bool bossMusic) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void PlayToggleSound() const;
    int musicListener_ = 0;
    int sfxListener_ = 0;
};

}  // namespace game
