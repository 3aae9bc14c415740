#pragma once

namespace engine {

class AudioBackend;
class AudioClip;

// One sound on the installed backend, as a source or a video sees it: started, paused, its
// volume kept in step with the master volume, stopped. Does nothing when headless.
class AudioVoice {
  public:
    AudioVoice() = default;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    AudioVoice(AudioVoice&& o) noexcept;
    AudioVoice& operator=(AudioVoice&& o) noexcept;
    ~AudioVoice() { Stop(); }

    void Start(const AudioClip& clip, float volume, bool loop);
    void Stop();
    void SetPaused(bool paused);
    // Sends the volume (times the master volume) when it changed.
    void SetVolume(float volume);
    bool loops() const { return loop_; }

  private:
    AudioBackend* live() const;

    int id_ = 0;
    unsigned generation_ = 0;
    float sent_ = -1.0f;
    bool loop_ = false;
};

}  // namespace engine
