#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "game/core/WORLD.h"

namespace game {

// Reads of the saved game that the restore trusts. A missing key gives nothing; a value of the
// wrong type or out of range gives nothing too and is logged once per run with its key, so the
// object that asked keeps its scene value and the game still starts.
class SavedValues {
  public:
    // Positions beyond this distance from their root are taken as damage.
    static constexpr float kMaxCoordinate = 1.0e5f;

    static std::optional<int> Int(std::string_view key, int min, int max);
    static std::optional<float> Float(std::string_view key, float min, float max);
    static std::optional<std::string> String(std::string_view key);
    // The three floats under key + "_posX_", "_posY_", "_posZ_"; nothing unless all are sound.
    static std::optional<engine::Vector3> Position(std::string_view key);
    // An int holding a WORLD value (Medieval .. Van) under exactly `key`.
    static std::optional<WORLD> World(std::string_view key);
    // Whether the int under `key` is 1 (a flag); a flag of another type is logged.
    static bool Flag(std::string_view key);

    // Logs one warning naming the key (once per key and run).
    static void Reject(std::string_view key, const std::string& what);
};

}  // namespace game
