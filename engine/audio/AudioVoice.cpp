/*
 * Ties one backend sound to one owning object through an id and the backend generation it was
 * started under. Calls that act on a running sound go through live(), which filters out stale ids.
 */
#include "engine/audio/AudioVoice.h"

#include <utility>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Zeroing the other id leaves one owner, so the moved-from destructor cannot stop this sound.
AudioVoice::AudioVoice(AudioVoice&& o) noexcept
    : id_(std::exchange(o.id_, 0)), generation_(o.generation_), sent_(o.sent_), loop_(o.loop_) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& o) noexcept {
    if (this != &o) {
        Stop();
        id_ = std::exchange(o.id_, 0);
        generation_ = o.generation_;
        sent_ = o.sent_;
        loop_ = o.loop_;
    }
    return *this;
}

AudioBackend* AudioVoice::live() const {
    // An id from a replaced backend could name a different sound on the new one.
    if (id_ <= 0 || generation_ != AudioOutput::generation()) return nullptr;
    return AudioOutput::backend();
}

void AudioVoice::Start(const AudioClip& clip, float volume, bool loop) {
    Stop();
    // Set before the backend check so loops() is right when headless too; AudioSource::Tick relies
    // on it.
    loop_ = loop;
    AudioBackend* b = AudioOutput::backend();
    if (!b) return;
    sent_ = volume * AudioOutput::masterVolume();
    id_ = b->Play(clip, sent_, loop);
    generation_ = AudioOutput::generation();
}

void AudioVoice::Stop() {
    if (AudioBackend* b = live()) b->Stop(id_);
    id_ = 0;
}

void AudioVoice::SetPaused(bool paused) {
    if (AudioBackend* b = live()) b->SetPaused(id_, paused);
}

void AudioVoice::SetVolume(float volume) {
    AudioBackend* b = live();
    if (!b) return;
    float v = volume * AudioOutput::masterVolume();
    if (v == sent_) return;
    sent_ = v;
    b->SetVolume(id_, v);
}

}  // namespace engine
