#pragma once

#include "engine/serialize/FieldCodec.h"

namespace engine {

// A value that is either constant or picked at random between two bounds. Content writes a
// number or [min, max]; code assigns a number for a constant.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    constexpr MinMaxFloat() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a number is a constant
    constexpr MinMaxFloat(float v) : min(v), max(v) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    MinMaxFloat& operator=(float v) {
        min = max = v;
        return *this;
    }
    // The constant (the upper bound of a range).
    constexpr float constant() const { return max; }
    constexpr bool isConstant() const { return min == max; }
    // t in 0..1 between the bounds.
    constexpr float Evaluate(float t) const { return min + (max - min) * t; }
    constexpr bool operator==(const MinMaxFloat&) const = default;
};

template <>
struct FieldCodec<MinMaxFloat> {
    static const char* label() { return "number or [min, max]"; }
    static void read(const Json& j, MinMaxFloat& out, const LoadContext& ctx,
                     const std::string& path) {
        if (j.is_number()) {
            double v = 0;
            if (ReadNumber(j, v, ContentLimits::kMaxCoordinate, ctx, path))
                out = static_cast<float>(v);
            return;
        }
        float v[2] = {0, 0};
        if (ReadFloats(j, v, 2, 2, ctx, path)) out = MinMaxFloat(v[0], v[1]);
    }
    static void copy(MinMaxFloat& dst, const MinMaxFloat& src, const CloneContext&) { dst = src; }
    static Json write(const MinMaxFloat& v) {
        if (v.isConstant()) return v.max;
        return Json::array({v.min, v.max});
    }
};

}  // namespace engine
