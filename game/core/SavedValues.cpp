/*
 * Reads saved preferences with checks on type and range, giving an empty result instead of a bad
 * value. The typed getters go through Typed, which looks the key up in AppPrefs, and Position and
 * World build on Float and Int. Unusable values are passed to Reject, which shares one set of
 * reported keys.
 */
#include "game/core/SavedValues.h"

#include <cmath>
#include <set>
#include <variant>

#include "engine/base/ClassStatics.h"
#include "engine/base/Log.h"
#include "game/core/AppPrefs.h"

namespace game {

namespace {

std::set<std::string, std::less<>> g_rejected;

[[maybe_unused]] const int kResetSavedValues =
    engine::ClassStatics::Register([] { g_rejected.clear(); });

const char* TypeName(const engine::PrefValue& v) {
    if (std::holds_alternative<int>(v)) return "an int";
    if (std::holds_alternative<float>(v)) return "a float";
    return "a text";
}

template <class T>
const T* Typed(std::string_view key, const char* wanted) {
    const engine::PrefValue* v = AppPrefs::Find(key);
    if (!v) return nullptr;
    // An absent key returns above without a log, since it just means nothing was saved; only a
    // wrong type is reported.
    if (const T* typed = std::get_if<T>(v)) return typed;
    SavedValues::Reject(key, std::string("holds ") + TypeName(*v) + ", not " + wanted);
    return nullptr;
}

}  // namespace

void SavedValues::Reject(std::string_view key, const std::string& what) {
    // The insert fails for a key reported before, so each key warns once until the set is cleared.
    if (!g_rejected.emplace(key).second) return;
    engine::Log::Warning("saved game: key \"" + std::string(key) + "\" " + what +
                         "; it is ignored and the scene's value is kept");
}

std::optional<int> SavedValues::Int(std::string_view key, int min, int max) {
    const int* v = Typed<int>(key, "an int");
    if (!v) return std::nullopt;
    if (*v < min || *v > max) {
        Reject(key, "holds " + std::to_string(*v) + ", outside " + std::to_string(min) + ".." +
                        std::to_string(max));
        return std::nullopt;
    }
    return *v;
}

std::optional<float> SavedValues::Float(std::string_view key, float min, float max) {
    const float* v = Typed<float>(key, "a float");
    if (!v) return std::nullopt;
    // NaN would pass both range comparisons, hence the separate finite test.
    if (!std::isfinite(*v) || *v < min || *v > max) {
        Reject(key, "holds " + std::to_string(*v) + ", outside " + std::to_string(min) + ".." +
                        std::to_string(max));
        return std::nullopt;
    }
    return *v;
}

std::optional<std::string> SavedValues::String(std::string_view key) {
    const std::string* v = Typed<std::string>(key, "a text");
    if (!v) return std::nullopt;
    return *v;
}

std::optional<engine::Vector3> SavedValues::Position(std::string_view key) {
    const std::string base(key);
    auto x = Float(base + "_posX_", -kMaxCoordinate, kMaxCoordinate);
    auto y = Float(base + "_posY_", -kMaxCoordinate, kMaxCoordinate);
    auto z = Float(base + "_posZ_", -kMaxCoordinate, kMaxCoordinate);
    // All three axes are read before this test, so every bad one gets its own warning. One
    // unusable axis discards the whole position.
    if (!x || !y || !z) return std::nullopt;
    return engine::Vector3{*x, *y, *z};
}

std::optional<WORLD> SavedValues::World(std::string_view key) {
    auto v = Int(key, static_cast<int>(WORLD::Medieval), static_cast<int>(WORLD::Van));
    if (!v) return std::nullopt;
    return static_cast<WORLD>(*v);
}

bool SavedValues::Flag(std::string_view key) {
    const int* v = Typed<int>(key, "an int");
    // Only 1 counts as set; 0, 2 or a missing key give false without a warning.
    return v && *v == 1;
}

}  // namespace game
