#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: each voice plays on a mixer channel; clips (WAV or Ogg Vorbis) are
// decoded on first use and kept. Install it when the window opens:
//
//   if (auto audio = SdlAudio::Open()) AudioOutput::Install(std::move(audio));
class SdlAudio : public AudioBackend {
  public:
    // Opens the audio device; nullptr (with a log line) when there is none, and the game stays
    // silent.
    static std::unique_ptr<SdlAudio> Open(int frequency = 44100, int channels = 32);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    void Suspend(bool suspended) override;

    // Mixer channels now allocated; grows when every channel is busy.
    int channelCount() const { return static_cast<int>(voiceOnChannel_.size()); }

  private:
    SdlAudio() = default;
    Mix_Chunk* chunk(const AudioClip& clip);
    int freeChannel();
    int channelOf(int voice) const;

    std::map<std::string, Mix_Chunk*> chunks_;  // by file
    std::vector<int> voiceOnChannel_;           // the voice last started on each channel
    std::vector<int> suspendedChannels_;        // paused by Suspend, resumed by it
    int nextVoice_ = 1;
};

}  // namespace engine
