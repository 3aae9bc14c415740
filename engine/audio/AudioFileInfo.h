#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the header of a sound file says: enough to know how long it plays.
struct AudioFileInfo {
    enum class Format { Wav, OggVorbis };
    Format format = Format::Wav;
    int channels = 0;
    int frequency = 0;      // samples per second
    int bitsPerSample = 0;  // 0 for compressed data
    uint64_t samples = 0;   // per channel
    double length() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }
};

// RIFF/WAVE: the "fmt " chunk and the size of the "data" chunk.
std::optional<AudioFileInfo> ReadWavInfo(const std::filesystem::path& file, std::string& error);
// Ogg Vorbis: the rate from the identification header, the length from the granule position of
// the last page.
std::optional<AudioFileInfo> ReadOggInfo(const std::filesystem::path& file, std::string& error);
// By extension (.wav, .ogg).
std::optional<AudioFileInfo> ReadAudioFileInfo(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace engine
