#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/serialize/LoadContext.h"

namespace engine {

class AudioClip;
class Resources;
class Sprite;

// A video as this engine plays it: a sequence of pictures at a frame rate, with an optional
// sound track, described by a JSON file in content/video:
//
//   { "width": 1280, "height": 720, "fps": 12,
//     "frames": ["video/intro/f000", "video/intro/f001"],          (or)
//     "frames": { "pattern": "video/intro/f%03d", "first": 0, "count": 48 },
//     "audio": "audio/intro" }
class VideoClip {
  public:
    std::string contentPath;
    std::string name;
    int width = 0;
    int height = 0;
    float fps = 0.0f;
    std::vector<std::string> framePaths;
    std::vector<std::shared_ptr<Sprite>> frames;
    std::string audioPath;
    std::shared_ptr<AudioClip> audio;

    int frameCount() const { return static_cast<int>(framePaths.size()); }
    double length() const { return fps > 0.0f ? frameCount() / static_cast<double>(fps) : 0.0; }

    // Reads and checks a clip description; frames and sound are loaded when `resources` is given.
    static std::shared_ptr<VideoClip> Read(const nlohmann::json& doc, const std::string& file,
                                           Resources* resources, LoadReport& report);

    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<VideoClip> LoadFromFile(const std::filesystem::path& file,
                                                   Resources& res, std::string& error);
};

}  // namespace engine
