/*
 * Holds a prefab as parsed JSON together with where it came from.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Resources;

// A stored object tree ("Prefebs/UI_MovingObject"), instantiated with Instantiate().
struct Prefab {
    // LoadFromFile accepts only a JSON object here.
    nlohmann::json root;
    std::filesystem::path file;
    // Path relative to the resource root, without extension; used in error messages.
    std::string contentPath;

    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<Prefab> LoadFromFile(const std::filesystem::path& file, Resources& res,
                                                std::string& error);
};

}  // namespace engine
