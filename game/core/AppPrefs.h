#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/prefs/PrefValue.h"
#include "game/core/WORLD.h"

namespace game {

// Everything the game saves goes through here. On the first access of a run (and again after
// DeleteAll) the store's version stamp is brought up to the running version: a store without a
// stamp is cleared, one written by another version is reported to the game master as an old
// save. Missing keys read as 0, 0.0, "" and (0, 0, 0).
class AppPrefs {
  public:
    static constexpr const char* kVersionKey = "AppPrefsVersion";

    static void Init();
    static std::string UpgradeVersion(const std::string& current);
    static bool initialized();

    static bool HasKey(std::string_view key);
    // The stored value with its type, or nullptr when the key is missing.
    static const engine::PrefValue* Find(std::string_view key);

    static int GetInt(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, const std::string& defaultValue);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);

    // Three floats under key + "_posX_", "_posY_", "_posZ_".
    static void SetPosition(std::string_view key, engine::Vector3 position);
    static engine::Vector3 GetPosition(std::string_view key);
    // Euler angles in degrees under key + "_eulerX_", "_eulerY_", "_eulerZ_".
    static void SetEulerAngles(std::string_view key, engine::Vector3 angles);
    static engine::Vector3 GetEulerAngle(std::string_view key);
    // An int under key + "_world_"; Medieval when missing.
    static void SetWorld(std::string_view key, WORLD world);
    static WORLD GetWorld(std::string_view key);

    static void DeleteKey(std::string_view key);
    // Clears the store; the next access stamps it again, so what is written afterwards stays.
    static void DeleteAll();
    static void Save();
};

}  // namespace game
