#pragma once

#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

// A way from one state (or from any state) to another. It fires when every condition holds
// and, with an exit time, in the frame the source state's normalised time passes that point.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index in the layer
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state
    float duration = 0.0f;             // seconds during which both states play
    float offset = 0.0f;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

}  // namespace engine
