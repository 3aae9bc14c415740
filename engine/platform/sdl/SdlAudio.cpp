/*
 * Plays clips by pairing each voice number with a mixer channel in voiceOnChannel_, whose index is
 * the channel number. Play decodes or reuses the chunk, finds a channel and hands out a new
 * number; the other calls translate that number back through channelOf and do nothing when the
 * channel has since gone to another voice. Voice numbers start at 1, so 0 means both a channel
 * without a voice and a failed Play.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/NativeLibraryLogs.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 256;

// Converts 0 to 1 into the mixer's 0 to 128 range, clamping first: 0.5 gives 64, and 1.7 gives
// 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(int frequency, int channels) {
    sdl::RouteNativeLibraryLogs();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("sound: no audio device (") + SDL_GetError() +
                     "); the game stays silent");
        return nullptr;
    }
    // Lack of Ogg support is just a warning, because WAV clips can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("sound: Ogg Vorbis support is missing (") + Mix_GetError() + ")");
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("sound: cannot open the audio device (") + Mix_GetError() +
                     "); the game stays silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    // Sized by the count the mixer reports, not the count requested, so each index is a real
    // channel.
    audio->voiceOnChannel_.assign(
        static_cast<size_t>(Mix_AllocateChannels(std::clamp(channels, 1, kMaxChannels))), 0);
    return audio;
}

// Playback is halted before the chunks are freed, since a playing channel reads from its chunk,
// and the chunks go before the mixer closes.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    if (clip.file.empty()) return nullptr;  // a made-up clip has no sound
    const std::string key = clip.file.string();
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    // Mix_LoadWAV reads any format the mixer knows, Ogg Vorbis included.
    Mix_Chunk* c = Mix_LoadWAV(key.c_str());
    if (!c) Log::Warning("sound: cannot decode " + key + " (" + Mix_GetError() + ")");
    chunks_[key] = c;  // a failure is remembered too, so it is reported once
    return c;
}

// A channel whose sound has ended is reused even though its old voice is still recorded. A paused
// channel counts as playing, so it keeps its place. When all are busy the count doubles up to the
// limit: 32 channels become 64, and channel 32, the first new one, is returned.
int SdlAudio::freeChannel() {
    for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == 0 || Mix_Playing(static_cast<int>(ch)) == 0)
            return static_cast<int>(ch);
    if (voiceOnChannel_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
    const size_t before = voiceOnChannel_.size();
    const int now =
        Mix_AllocateChannels(static_cast<int>(std::min<size_t>(before * 2, kMaxChannels)));
    voiceOnChannel_.resize(static_cast<size_t>(now), 0);
    return now > static_cast<int>(before) ? static_cast<int>(before) : -1;
}

int SdlAudio::channelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    const int ch = freeChannel();
    if (ch < 0) {
        Log::Warning("sound: every mixer channel is busy; " + clip.name + " is not heard");
        return 0;
    }
    // A channel keeps the volume of its previous voice, so it is set anew before the sound starts.
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        Log::Warning("sound: cannot play " + clip.name + " (" + Mix_GetError() + ")");
        return 0;
    }
    const int voice = nextVoice_++;
    voiceOnChannel_[static_cast<size_t>(ch)] = voice;
    return voice;
}

void SdlAudio::Stop(int voice) {
    // A channel that has since been given to another voice is left alone.
    const int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    voiceOnChannel_[static_cast<size_t>(ch)] = 0;
}

void SdlAudio::SetPaused(int voice, bool paused) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

// Records just the channels it pauses itself, so a voice paused through SetPaused stays paused
// after resuming. A repeated suspend finds those channels already paused and adds none twice.
void SdlAudio::Suspend(bool suspended) {
    if (suspended) {
        for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch) {
            const int c = static_cast<int>(ch);
            if (Mix_Playing(c) != 0 && Mix_Paused(c) == 0) {
                Mix_Pause(c);
                suspendedChannels_.push_back(c);
            }
        }
    } else {
        for (int c : suspendedChannels_) Mix_Resume(c);
        suspendedChannels_.clear();
    }
}

void SdlAudio::SetVolume(int voice, float volume) {
    const int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

}  // namespace engine
