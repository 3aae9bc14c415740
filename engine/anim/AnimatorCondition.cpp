/*
 * Decides whether a transition condition holds for the current value of its parameter, and names
 * parameter types for messages.
 */
#include "engine/anim/AnimatorCondition.h"

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

bool AnimatorCondition::Holds(AnimatorParameterType type, const AnimatorParameterValue& v) const {
    switch (mode) {
        case AnimatorConditionMode::True:
            return v.b;
        case AnimatorConditionMode::False:
            return !v.b;
        // Both comparisons are strict: with threshold 0.5, a value of exactly 0.5 is neither
        // greater nor less. An int parameter is read from `i`, other types from `f`.
        case AnimatorConditionMode::Greater:
            return type == AnimatorParameterType::Int ? static_cast<float>(v.i) > threshold
                                                      : v.f > threshold;
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int ? static_cast<float>(v.i) < threshold
                                                      : v.f < threshold;
        case AnimatorConditionMode::Equals:
            // The cast cuts the threshold towards zero and the test is made on ints, so 3.0 holds
            // for 3. Only `i` is read, whatever the type.
            return v.i == static_cast<int>(threshold);
        case AnimatorConditionMode::NotEqual:
            return v.i != static_cast<int>(threshold);
    }
    return false;
}

}  // namespace engine
