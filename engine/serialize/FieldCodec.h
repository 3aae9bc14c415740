#pragma once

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
            if (!j.is_number_integer())
                return ctx.error(path, std::string("expected an integer, got ") + JsonKindName(j));
        } else if (!j.is_number()) {
            return ctx.error(path, std::string("expected a number, got ") + JsonKindName(j));
        }
        out = j.get<T>();
    }
    static void copy(T& dst, const T& src, const CloneContext&) { dst = src; }
    static Json write(const T& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* label() { return "enum"; }
    static void read(const Json& j, E& out, const LoadContext& ctx, const std::string& path) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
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

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const LoadContext& ctx,
                const std::string& path);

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
            out = Quaternion::Euler(0, 0, j.get<float>());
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

}  // namespace engine
