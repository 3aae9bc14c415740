#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Resources;

// A picture (SVG or PNG in content/) with its size in pixels, how many of those pixels make one
// world unit and the pivot (0..1 from the bottom left) that sits on the object's position.
//
// Optional settings live beside the picture in "<name>.sprite.json":
//   { "pixelsPerUnit": 100, "pivot": [0.5, 0] }
// A sprite without a file is a plain rectangle (tests, placeholders).
class Sprite {
  public:
    std::string contentPath;     // "sprites/hub" as content names it
    std::filesystem::path file;  // the picture on disk; empty for a plain rectangle
    std::string name;            // file stem
    int pixelWidth = 0;
    int pixelHeight = 0;
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};

    bool isVector() const;  // SVG: rasterised at the size it is drawn
    // Size in world units.
    Vector2 worldSize() const {
        return {static_cast<float>(pixelWidth) / pixelsPerUnit,
                static_cast<float>(pixelHeight) / pixelsPerUnit};
    }

    // A plain rectangle of the given pixel size.
    static std::shared_ptr<Sprite> Create(int pixelWidth, int pixelHeight,
                                          float pixelsPerUnit = 100.0f,
                                          Vector2 pivot = {0.5f, 0.5f}, std::string name = "rect");

    static std::vector<std::string> Extensions() { return {".svg", ".png"}; }
    static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& file, Resources& res,
                                                std::string& error);
};

}  // namespace engine
