/*
 * Holds one process-wide list of layer names, whose positions are the layer indices used in
 * sorting keys. ApplySettings validates a scene's list and passes it to Set, which completes it
 * with the built-in layers; Reset restores the default.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/base/ClassStatics.h"

namespace engine {

namespace {

const std::vector<std::string> kDefaultOrder = {"Default", "npc", "player"};

std::vector<std::string>& order() {
    static std::vector<std::string> o = kDefaultOrder;
    return o;
}

// Hands Reset to ClassStatics, since the list is static state that outlives a single scene.
[[maybe_unused]] const int kReset = ClassStatics::Register([] { SortingLayers::Reset(); });

}  // namespace

const std::vector<std::string>& SortingLayers::names() { return order(); }

int SortingLayers::IndexOf(std::string_view name) {
    const auto& o = order();
    for (size_t i = 0; i < o.size(); ++i)
        if (o[i] == name) return static_cast<int>(i);
    // An unknown name takes the place of "Default", wherever that is: in Back, Default, npc,
    // player it gives 1.
    for (size_t i = 0; i < o.size(); ++i)
        if (o[i] == "Default") return static_cast<int>(i);
    return 0;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& o = order();
    return std::find(o.begin(), o.end(), name) != o.end();
}

void SortingLayers::Set(std::vector<std::string> orderedNames) {
    // The three built-in layers are always there; missing ones keep their default place.
    for (const auto& builtIn : kDefaultOrder)
        if (std::find(orderedNames.begin(), orderedNames.end(), builtIn) == orderedNames.end())
            orderedNames.push_back(builtIn);
    // Missing built-ins were appended, so they draw in front of the listed names: ["Back",
    // "Default"] becomes Back, Default, npc, player.
    order() = std::move(orderedNames);
}

std::string SortingLayers::ApplySettings(const nlohmann::json& settings) {
    if (!settings.is_object() || !settings.contains("sortingLayers")) return "";
    const auto& list = settings["sortingLayers"];
    if (!list.is_array())
        return "/settings/sortingLayers: expected a list of layer names, back to front";
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            return "/settings/sortingLayers/" + std::to_string(i) + ": expected a layer name";
        std::string n = list[i].get<std::string>();
        // IndexOf stops at the first match, so a second listing could never take effect.
        if (std::find(names.begin(), names.end(), n) != names.end())
            return "/settings/sortingLayers/" + std::to_string(i) + ": the layer \"" + n +
                   "\" is listed twice";
        names.push_back(std::move(n));
    }
    // Reached only when the whole list is valid; an error above leaves the current order in place.
    Set(std::move(names));
    return "";
}

void SortingLayers::Reset() { order() = kDefaultOrder; }

}  // namespace engine
