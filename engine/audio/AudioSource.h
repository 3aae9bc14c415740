#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Plays a clip, looped or once, and any number of one-shots over it.
//
// Play time is kept here, in real frame time (unscaled, so a paused game does not stretch its
// sounds), whether or not a backend makes the sound heard: a clip of 0.5 s reports isPlaying for
// 0.5 s after Play, a looping one until it is stopped. Switching the source or its object off
// stops it; switching it on plays the clip when playOnAwake is set.
class AudioSource : public Behaviour {
    ORVIK_COMPONENT("AudioSource")
  public:
    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    bool mute = false;

    // Starts `clip` from the beginning (again, if it was playing).
    void Play();
    // Plays `oneShot` once on this source at volume x volumeScale, leaving the clip alone.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or a one-shot is sounding (not paused). Assigning another clip ends the old one.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return mainPlaying() ? time_ : 0.0f; }
    void setTime(float seconds);

    // One step of the play clocks (AudioSystem, before the frame steps).
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float remaining = 0.0f;
        float volumeScale = 1.0f;
        AudioVoice voice;
    };

    bool mainPlaying() const { return playing_ && playingClip_ && playingClip_ == clip; }
    float outputVolume(float scale) const;
    void stopMain();

    std::shared_ptr<AudioClip> playingClip_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    AudioVoice main_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
