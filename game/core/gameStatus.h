#pragma once

#include <cstdint>

namespace game {

// What the game master runs every frame: the callback list of the current status.
enum class gameStatus : std::int32_t {
    Pause = 0,
    Resume = 1,
    GameOver = 2,
    MainMenu = 3,
};

}  // namespace game
