#pragma once

#include "engine/serialize/FieldCodec.h"

namespace game {

// What a dragged item picture is doing.
enum class itemStatus : int {
    Desligado = 0,       // off
    Desligando = 1,      // let go, being put down
    Clicado = 2,         // never set
    SeguindoPlayer = 3,  // hovers beside the main character
    SeguindoTouch = 4,   // follows the finger
    Reset = 5,           // flies back to where the item was taken
};

}  // namespace game

ORVIK_ENUM_NAMES(game::itemStatus, {"Desligado", 0}, {"Desligando", 1}, {"Clicado", 2},
                 {"SeguindoPlayer", 3}, {"SeguindoTouch", 4}, {"Reset", 5});
