#include "engine/serialize/FieldCodec.h"

#include <cstdlib>

namespace engine {

std::string JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const LoadContext& ctx,
                const std::string& path) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.error(path, "expected a list of " + std::to_string(minCount) +
                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                            " numbers, got " + JsonKindName(j) +
                            (j.is_array() ? " of " + std::to_string(j.size()) : ""));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error(path + "/" + std::to_string(i),
                      "expected a number, got " + JsonKindName(j[i]));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

void FieldCodec<Color>::read(const Json& j, Color& out, const LoadContext& ctx,
                             const std::string& path) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex)
            return ctx.error(path,
                             "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        auto byte = [&](size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    float v[4] = {1, 1, 1, 1};
    if (ReadFloats(j, v, 3, 4, ctx, path)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
