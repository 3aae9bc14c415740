#pragma once

#include <string>

namespace engine {

// At `time` seconds into its state's clip, calls the operation `function` on the behaviours of
// the animator's object (SceneObject::SendMessage).
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
};

}  // namespace engine
