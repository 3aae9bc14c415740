#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Resources;

// A sound in content/audio (WAV or Ogg Vorbis). Only the header is read here; the window's
// audio backend decodes the file when it first plays it.
class AudioClip {
  public:
    std::string contentPath;     // "audio/step"
    std::filesystem::path file;  // empty for a made-up clip
    std::string name;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    uint64_t samples = 0;
    float length = 0.0f;  // seconds

    // A silent clip of the given length (tests, placeholders).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds,
                                             int frequency = 22050);

    static std::vector<std::string> Extensions() { return {".wav", ".ogg"}; }
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file,
                                                   Resources& res, std::string& error);
};

}  // namespace engine
