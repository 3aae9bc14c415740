#pragma once

#include "engine/serialize/FieldCodec.h"

namespace game {

// The worlds, numbered as saved games and the world roots of the game master expect.
enum class WORLD : int {
    Medieval = 0,
    Dinossauro = 1,
    Fantasia = 2,
    Detetive = 3,
    Piratas = 4,
    Van = 5,
};

inline constexpr int kWorldCount = 6;

}  // namespace game

ORVIK_ENUM_NAMES(game::WORLD, {"Medieval", 0}, {"Dinossauro", 1}, {"Fantasia", 2}, {"Detetive", 3},
                 {"Piratas", 4}, {"Van", 5});
