/*
 * Builds grid settings from a JSON object, reporting bad values instead of stopping at them: a bad
 * entry adds a message to the caller's list and leaves the earlier value in place. Width and depth
 * are also checked together, since two sides that are each allowed can still give too many nodes.
 * Settings are returned either way, so the caller has to look at the error list.
 */
#include "engine/nav/GridSettingsReader.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/nav/GridGraph.h"

namespace engine {

namespace {
constexpr double kMaxGridSide = 10000;
}

GridGraphSettings GridSettingsReader::Read(const nlohmann::json& nav,
                                           std::vector<std::string>& errors) {
    GridGraphSettings s;
    // One node is the fallback size, used when a side is missing or refused.
    s.width = 1;
    s.depth = 1;
    if (!nav.is_object()) {
        errors.push_back("navigation: expected an object");
        return s;
    }
    // Bounded so that no file can ask for a grid the graph refuses or a size that overflows.
    auto number = [&](const char* key, auto& out, double lo, double hi) {
        // This test must come first: on a const object, operator[] with a missing key is undefined
        // behaviour.
        if (!nav.contains(key)) return;
        const auto& v = nav[key];
        using T = std::remove_reference_t<decltype(out)>;
        // An integer field also refuses 12.0, which the JSON parser stores as a floating-point
        // number.
        const bool whole = !std::is_integral_v<T> || v.is_number_integer();
        if (!v.is_number() || !whole || !(v.get<double>() >= lo && v.get<double>() <= hi)) {
            errors.push_back(std::string("navigation/") + key + ": expected " +
                             (std::is_integral_v<T> ? "an integer" : "a number") + " from " +
                             std::to_string(lo) + " to " + std::to_string(hi));
            return;
        }
        out = static_cast<T>(v.get<double>());
    };
    number("width", s.width, 1, kMaxGridSide);
    number("depth", s.depth, 1, kMaxGridSide);
    number("nodeSize", s.nodeSize, 1e-6, 1e5);
    number("collisionDiameter", s.collisionDiameter, 0, 1e5);
    if (std::int64_t(s.width) * s.depth > GridGraph::kMaxNodes) {
        errors.push_back("navigation: width x depth above " + std::to_string(GridGraph::kMaxNodes) +
                         " nodes");
        // Both sides fall back to 1, so the refused size does not reach the graph.
        s.width = s.depth = 1;
    }
    if (nav.contains("obstacleLayerMask")) {
        const auto& v = nav["obstacleLayerMask"];
        if (v.is_number_integer()) {
            // Going through a signed 64-bit value lets -1 select all 32 layers.
            s.obstacleLayerMask = std::uint32_t(v.get<std::int64_t>());
        } else {
            errors.push_back("navigation/obstacleLayerMask: expected an integer");
        }
    }
    if (nav.contains("centre")) {
        const auto& v = nav["centre"];
        auto coordinate = [](const nlohmann::json& c) {
            return c.is_number() && std::abs(c.get<double>()) <= 1e5;
        };
        // Elements after the second are ignored, so an array of three numbers is accepted.
        if (v.is_array() && v.size() >= 2 && coordinate(v[0]) && coordinate(v[1])) {
            s.centre = {v[0].get<float>(), v[1].get<float>()};
        } else {
            errors.push_back("navigation/centre: expected [x, y]");
        }
    }
    if (nav.contains("collision")) {
        const auto& v = nav["collision"];
        // A value that is not a string simply compares unequal and ends in the error branch.
        if (v == "circle") {
            s.collision = NodeCollision::Circle;
        } else if (v == "point") {
            s.collision = NodeCollision::Point;
        } else {
            errors.push_back("navigation/collision: expected \"circle\" or \"point\"");
        }
    }
    if (nav.contains("cutCorners")) {
        if (nav["cutCorners"].is_boolean()) {
            s.cutCorners = nav["cutCorners"].get<bool>();
        } else {
            errors.push_back("navigation/cutCorners: expected true or false");
        }
    }
    return s;
}

}  // namespace engine
