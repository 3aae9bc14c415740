#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sorting layers in drawing order (first is at the back). "Default", "npc" and "player"
// always exist; a scene may set its own order in settings: "sortingLayers": ["Back", "Default",
// ...].
class SortingLayers {
  public:
    static const std::vector<std::string>& names();
    // Index of a layer in drawing order; unknown names read as "Default".
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
    static void Set(std::vector<std::string> orderedNames);
    // Reads "sortingLayers" from a scene's settings; returns an error text or "".
    static std::string ApplySettings(const nlohmann::json& settings);
    static void Reset();
};

}  // namespace engine
