#pragma once

#include "engine/anim/AnimatorParameter.h"

namespace engine {

// How a transition condition tests its parameter:
//   True / False     a bool; True also tests a trigger ("trigger" in files)
//   Greater / Less   a float or an int against the threshold
//   Equals / NotEqual an int against the threshold
enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0.0f;

    bool Holds(AnimatorParameterType type, const AnimatorParameterValue& v) const;
};

}  // namespace engine
