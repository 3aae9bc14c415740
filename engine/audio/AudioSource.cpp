/*
 * Keeps the play clocks of one audio source and drives backend voices alongside them. Play starts
 * the main clip and PlayOneShot adds an entry with its own voice; Tick then advances the clocks,
 * ends what has run out and refreshes volumes. The clocks decide when a sound is over, not the
 * backend. One paused_ flag covers the main voice and the one-shots together, so code that starts
 * a voice has to respect it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

ORVIK_REGISTER_COMPONENT(engine::AudioSource, "AudioSource", s) {
    s.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop);
}

// Clamps after multiplying, so volume 0.8 with scale 2 gives 1.0, not 1.6.
float AudioSource::outputVolume(float scale) const {
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + gameObject().name() +
                     "\": cannot play while it is switched off");
        return;
    }
    stopMain();
    // Without a clip, Play only ends the main clip; running one-shots go on.
    if (!clip) return;
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    main_.Start(*clip, outputVolume(1.0f), loop);
    // paused_ was just cleared for the whole source, so one-shots held by an earlier Pause must
    // resume too.
    for (auto& s : oneShots_) s.voice.SetPaused(false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + gameObject().name() +
                     "\": cannot play a one-shot while it is switched off");
        return;
    }
    OneShot s;
    s.clip = oneShot;
    s.remaining = oneShot->length;
    s.volumeScale = volumeScale;
    s.voice.Start(*oneShot, outputVolume(volumeScale), false);
    // A one-shot added during a pause waits with the others: Tick does not count down its
    // remaining time until the pause ends.
    if (paused_) s.voice.SetPaused(true);
    oneShots_.push_back(std::move(s));
}

void AudioSource::stopMain() {
    main_.Stop();
    playing_ = false;
    playingClip_.reset();
    time_ = 0.0f;
}

void AudioSource::Stop() {
    stopMain();
    oneShots_.clear();  // their voices stop as they go
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    main_.SetPaused(true);
    for (auto& s : oneShots_) s.voice.SetPaused(true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    main_.SetPaused(false);
    for (auto& s : oneShots_) s.voice.SetPaused(false);
}

bool AudioSource::isPlaying() const { return !paused_ && (mainPlaying() || !oneShots_.empty()); }

void AudioSource::setTime(float seconds) {
    if (!mainPlaying()) return;
    // Setting the time to the full length makes the next unpaused Tick with a positive step end
    // the clip, or wrap it when looping.
    time_ = std::clamp(seconds, 0.0f, playingClip_->length);
}

void AudioSource::Tick(float dt) {
    // Comes before the pause check, so replacing the clip ends the old one even while paused.
    if (playing_ && playingClip_ != clip) stopMain();  // the clip was replaced
    if (paused_) return;
    if (playing_) {
        time_ += dt;
        const float length = playingClip_->length;
        if (time_ >= length) {
            if (loop && length > 0.0f) {
                // Keeps the overshoot: a 0.5 s clip at 0.48 s with a 0.05 s step reaches 0.53 s
                // and continues from 0.03 s.
                time_ = std::fmod(time_, length);
                // Looping was switched on after the voice started as a single play.
                if (!main_.loops()) main_.Start(*playingClip_, outputVolume(1.0f), true);
            } else {
                // A looping clip of zero length also ends here, which keeps fmod from dividing by
                // zero.
                stopMain();
            }
        }
        if (playing_) main_.SetVolume(outputVolume(1.0f));
    }
    for (auto& s : oneShots_) {
        s.remaining -= dt;
        s.voice.SetVolume(outputVolume(s.volumeScale));
    }
    // Closing the gap move-assigns later entries over finished ones, and AudioVoice's move
    // assignment stops the voice it overwrites.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [](const OneShot& s) { return s.remaining <= 0.0f; }),
                    oneShots_.end());
}

void AudioSource::OnEnable() {
    scene().system<AudioSystem>().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* sys = scene().findSystem<AudioSystem>()) sys->Remove(*this);
}

}  // namespace engine
