#pragma once

#include "engine/serialize/FieldCodec.h"

namespace game {

// The interface panels by status; the value is the panel's child number under the panel parent.
enum class PainelStatus : int {
    Pause = 0,
    NewGame = 2,
    AgeRestrict = 3,
    Creditos = 4,
    Splashscreen = 5,
    None = 7,
};

}  // namespace game

ORVIK_ENUM_NAMES(game::PainelStatus, {"Pause", 0}, {"NewGame", 2}, {"AgeRestrict", 3},
                 {"Creditos", 4}, {"Splashscreen", 5}, {"None", 7});
