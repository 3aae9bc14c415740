#include "engine/nav/GridSettingsReader.h"

namespace engine {

GridGraphSettings GridSettingsReader::Read(const nlohmann::json& nav,
                                           std::vector<std::string>& errors) {
    GridGraphSettings s;
    s.width = 1;
    s.depth = 1;
    if (!nav.is_object()) {
        errors.push_back("navigation: expected an object");
        return s;
    }
    auto number = [&](const char* key, auto& out, double lo) {
        if (!nav.contains(key)) return;
        const auto& v = nav[key];
        if (!v.is_number() || v.get<double>() < lo) {
            errors.push_back(std::string("navigation/") + key + ": expected a number of at least " +
                             std::to_string(lo));
            return;
        }
        out = v.get<std::remove_reference_t<decltype(out)>>();
    };
    number("width", s.width, 1);
    number("depth", s.depth, 1);
    number("nodeSize", s.nodeSize, 1e-6);
    number("collisionDiameter", s.collisionDiameter, 0);
    if (nav.contains("obstacleLayerMask")) {
        const auto& v = nav["obstacleLayerMask"];
        if (v.is_number_integer()) {
            s.obstacleLayerMask = std::uint32_t(v.get<std::int64_t>());
        } else {
            errors.push_back("navigation/obstacleLayerMask: expected an integer");
        }
    }
    if (nav.contains("centre")) {
        const auto& v = nav["centre"];
        if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) {
            s.centre = {v[0].get<float>(), v[1].get<float>()};
        } else {
            errors.push_back("navigation/centre: expected [x, y]");
        }
    }
    if (nav.contains("collision")) {
        const auto& v = nav["collision"];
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
