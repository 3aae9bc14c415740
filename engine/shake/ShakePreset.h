#pragma once

#include "engine/serialize/FieldCodec.h"

namespace engine {

// The settings of a typical shake, kept on the shaker so callers only pick a strength.
// In content: { "magnitude": 1.5, "roughness": 4, "fadeInTime": 0.1, "fadeOutTime": 0.8 }.
struct ShakePreset {
    float magnitude = 1.0f;
    float roughness = 4.0f;
    float fadeInTime = 0.1f;
    float fadeOutTime = 0.75f;
};

template <>
struct FieldCodec<ShakePreset> {
    static const char* label() { return "{magnitude, roughness, fadeInTime, fadeOutTime}"; }
    static void read(const Json& j, ShakePreset& out, const LoadContext& ctx,
                     const std::string& path);
    static void copy(ShakePreset& dst, const ShakePreset& src, const CloneContext&) { dst = src; }
    static Json write(const ShakePreset& p) {
        return Json{{"magnitude", p.magnitude},
                    {"roughness", p.roughness},
                    {"fadeInTime", p.fadeInTime},
                    {"fadeOutTime", p.fadeOutTime}};
    }
};

}  // namespace engine
