#pragma once

namespace game {

// What a tween does when a cycle ends and another follows.
enum class LoopType : int {
    Restart = 0,  // jump back to the start values
    Yoyo = 1,     // run back from the end values
};

}  // namespace game
