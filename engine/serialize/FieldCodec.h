#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EnumNames.h"
#include "engine/serialize/LoadContext.h"

namespace engine {

using Json = nlohmann::json;

std::string JsonKindName(const Json& j);

// Bounds on the numbers content may hold, so no value read from a file can overflow the physics,
// the drawing or the integer it lands in.
namespace ContentLimits {
// Every component of a position, rotation (degrees) or vector field.
inline constexpr double kMaxCoordinate = 100000;
// Every component of an object's scale.
inline constexpr double kMaxScale = 1000;
// Any other number field.
inline constexpr double kMaxNumber = 1e9;
// Sizes (collider sizes and radii) lie in (0, kMaxSize].
inline constexpr double kMaxSize = 100000;
inline constexpr int kMinSortingOrder = -32768;
inline constexpr int kMaxSortingOrder = 32767;
}  // namespace ContentLimits

// A narrower range than the field type's own, checked on every component of the value.
struct FieldRule {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExcluded = false;
    const char* what = "a value";

    static FieldRule SortingOrder() {
        return {ContentLimits::kMinSortingOrder, ContentLimits::kMaxSortingOrder, false,
                "a sorting order"};
    }
    static FieldRule Size() { return {0, ContentLimits::kMaxSize, true, "a size"}; }
    static FieldRule NotNegative() { return {0, ContentLimits::kMaxNumber, false, "a number"}; }

    bool allows(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    std::string expected() const;
};

// "1e+30", "99999999999999": a number as content wrote it, for errors.
std::string NumberText(double v);

// Reads a finite number within ±limit into `out`; false (and an error) otherwise.
bool ReadNumber(const Json& j, double& out, double limit, const LoadContext& ctx,
                const std::string& path);

// Reads an integer within [lo, hi]; false (and an error) otherwise.
bool ReadInteger(const Json& j, std::int64_t& out, std::int64_t lo, std::int64_t hi,
                 const LoadContext& ctx, const std::string& path);

// How one field type is read from content, copied when an object is cloned and printed.
// Other modules add specialisations for their own types (assets, references...).
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static const char* label() { return "bool"; }
    static void read(const Json& j, bool& out, const LoadContext& ctx, const std::string& path) {
        if (!j.is_boolean())
            return ctx.error(path, std::string("expected true or false, got ") + JsonKindName(j));
        out = j.get<bool>();
    }
    static void copy(bool& dst, const bool& src, const CloneContext&) { dst = src; }
    static Json write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static const char* label() { return std::is_integral_v<T> ? "integer" : "number"; }
    static void read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
        if constexpr (std::is_integral_v<T>) {
            using L = std::numeric_limits<T>;
            // Wider unsigned types are read within int64 range: no content needs more.
            const auto hi = static_cast<std::int64_t>(std::min<std::uint64_t>(
                static_cast<std::uint64_t>(L::max()),
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
            std::int64_t v = 0;
            if (ReadInteger(j, v, static_cast<std::int64_t>(L::min()), hi, ctx, path))
                out = static_cast<T>(v);
        } else {
            double v = 0;
            if (ReadNumber(j, v, ContentLimits::kMaxNumber, ctx, path)) out = static_cast<T>(v);
        }
    }
    static void copy(T& dst, const T& src, const CloneContext&) { dst = src; }
    static Json write(const T& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* label() { return "enum"; }
    static void read(const Json& j, E& out, const LoadContext& ctx, const std::string& path) {
        if (j.is_number()) {
            std::int64_t v = 0;
            if (ReadInteger(j, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                            ctx, path))
                out = static_cast<E>(v);
            return;
        }
        const auto* names = EnumNames<E>::names();
        if (j.is_string() && names) {
            auto it = names->find(j.get<std::string>());
            if (it != names->end()) {
                out = static_cast<E>(it->second);
                return;
            }
            std::string known;
            for (auto& [k, v] : *names) known += (known.empty() ? "" : ", ") + k;
            return ctx.error(path, "unknown value \"" + j.get<std::string>() +
                                       "\" (expected one of " + known + ")");
        }
        ctx.error(path, std::string("expected an enum value, got ") + JsonKindName(j));
    }
    static void copy(E& dst, const E& src, const CloneContext&) { dst = src; }
    static Json write(const E& v) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
    static const char* label() { return "string"; }
    static void read(const Json& j, std::string& out, const LoadContext& ctx,
                     const std::string& path) {
        if (!j.is_string())
            return ctx.error(path, std::string("expected a string, got ") + JsonKindName(j));
        out = j.get<std::string>();
    }
    static void copy(std::string& dst, const std::string& src, const CloneContext&) { dst = src; }
    static Json write(const std::string& v) { return v; }
};

// A list of minCount..maxCount finite numbers, each within ±limit.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const LoadContext& ctx,
                const std::string& path, double limit = ContentLimits::kMaxCoordinate);

template <>
struct FieldCodec<Vector2> {
    static const char* label() { return "[x, y]"; }
    static void read(const Json& j, Vector2& out, const LoadContext& ctx, const std::string& path) {
        float v[2] = {0, 0};
        if (ReadFloats(j, v, 2, 2, ctx, path)) out = {v[0], v[1]};
    }
    static void copy(Vector2& dst, const Vector2& src, const CloneContext&) { dst = src; }
    static Json write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static const char* label() { return "[x, y, z]"; }
    static void read(const Json& j, Vector3& out, const LoadContext& ctx, const std::string& path) {
        float v[3] = {0, 0, 0};
        if (ReadFloats(j, v, 2, 3, ctx, path)) out = {v[0], v[1], v[2]};
    }
    static void copy(Vector3& dst, const Vector3& src, const CloneContext&) { dst = src; }
    static Json write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees: a number (about z) or [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static const char* label() { return "degrees or [x, y, z] degrees"; }
    static void read(const Json& j, Quaternion& out, const LoadContext& ctx,
                     const std::string& path) {
        if (j.is_number()) {
            double z = 0;
            if (ReadNumber(j, z, ContentLimits::kMaxCoordinate, ctx, path))
                out = Quaternion::Euler(0, 0, static_cast<float>(z));
            return;
        }
        float v[3] = {0, 0, 0};
        if (ReadFloats(j, v, 3, 3, ctx, path)) out = Quaternion::Euler(v[0], v[1], v[2]);
    }
    static void copy(Quaternion& dst, const Quaternion& src, const CloneContext&) { dst = src; }
    static Json write(const Quaternion& q) {
        Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static const char* label() { return "[r, g, b, a] or \"#rrggbbaa\""; }
    static void read(const Json& j, Color& out, const LoadContext& ctx, const std::string& path);
    static void copy(Color& dst, const Color& src, const CloneContext&) { dst = src; }
    static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* label() { return "list"; }
    static void read(const Json& j, std::vector<T>& out, const LoadContext& ctx,
                     const std::string& path) {
        if (!j.is_array())
            return ctx.error(path, std::string("expected a list, got ") + JsonKindName(j));
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CloneContext& cc) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(dst[i], src[i], cc);
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& x : v) a.push_back(FieldCodec<T>::write(x));
        return a;
    }
};

// Whether a value read for a field with a rule keeps to it (every component, for vectors).
template <class T>
bool CheckFieldRule(const T& v, const FieldRule& rule, const LoadContext& ctx,
                    const std::string& path) {
    auto one = [&](double x, const std::string& p) {
        if (rule.allows(x)) return true;
        ctx.error(p, "expected " + rule.expected() + ", got " + NumberText(x));
        return false;
    };
    if constexpr (std::is_arithmetic_v<T>) {
        return one(static_cast<double>(v), path);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return one(v.x, path + "/0") && one(v.y, path + "/1");
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return one(v.x, path + "/0") && one(v.y, path + "/1") && one(v.z, path + "/2");
    } else {
        static_assert(std::is_arithmetic_v<T>, "field rules apply to numbers and vectors");
        return true;
    }
}

}  // namespace engine
