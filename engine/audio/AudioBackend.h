#pragma once

namespace engine {

class AudioClip;

// Real sound output, behind the headless bookkeeping of the audio sources. The window installs
// one (SDL_mixer); without it the game is silent but every source keeps its own clock, so
// "is playing" reads the same with or without a backend.
//
// A voice is one playing sound; ids are the backend's own and never reused while it lives.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts `clip`; returns a voice id above 0, or 0 when it cannot be played.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    // Safe to call for a voice that has already ended.
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Holds every sound while the game is in the background and lets them go on when it comes
    // back; voices paused on their own stay paused.
    virtual void Suspend(bool /*suspended*/) {}
};

}  // namespace engine
