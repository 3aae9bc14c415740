#pragma once

#include <string>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* AnimatorParameterTypeName(AnimatorParameterType type);

// A named value of a controller that scripts set and transitions test.
struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// The live value of one parameter; only the member of its type is used.
struct AnimatorParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
};

}  // namespace engine
