#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

// A player character's sounds: footsteps while walking, one-shot effects and the idle sound
// while asleep. Effect indices: 0 arriving in a world, 1 book key caught, 2 leaving through a
// book, 3 the main character's idle loop, 4 and up the second character's idle sequence, 6 key
// used during the end game.
class PlayerAudioScript : public engine::Behaviour {
    ORVIK_COMPONENT("PlayerAudioScript")
  public:
    static constexpr int kIdleLoop = 3;
    static constexpr int kFirstLunessaIdle = 4;

    std::vector<std::shared_ptr<engine::AudioClip>> efeitos;
    std::vector<std::shared_ptr<engine::AudioClip>> passoClips;
    engine::Ref<engine::AudioSource> sourcePassos;
    engine::Ref<engine::AudioSource> sourceEfeitos;
    bool stopAudio = false;
    // Index of sourceEfeitos among the sound controller's effect sources (-1: not among them).
    int posList = -1;

    // Plays effect i once at the effect volume (only with sound effects on).
    void PlayEffect(int i);
    // Starts (true) or stops (false) the idle sound.
    void PlayWaitEffect(bool actv);
    // Footsteps: clips 0 to count - 2 in turn while the footstep source falls silent.
    engine::Routine PlayPassos();
    // The second character's idle sequence.
    engine::Routine WaitLunessa();
    // Stops this component's routines.
    void Stop();

    bool EffectPlaying() const;
    // The effect source is playing the idle sound.
    bool IdleSoundPlaying() const;

    void Start() override;

  private:
    bool SfxOn() const;
    bool IsSecondCharacter() const;
    float EffectVolume() const;
};

}  // namespace game
