#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

class Sprite;

// One state of a layer: a clip of `length` seconds played at `speed`, optionally showing
// sprite frames and firing events, and the transitions that leave it.
struct AnimatorState {
    std::string name;
    std::string tag;
    std::string clip;  // clip name, the state name unless the file gives one
    int nameHash = 0;
    int fullPathHash = 0;  // "<layer>.<state>"
    int tagHash = 0;
    float length = 1.0f;
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter multiplying `speed`, or -1
    bool loop = true;
    std::vector<std::string> framePaths;
    std::vector<std::shared_ptr<Sprite>> frames;  // resolved when loaded through resources
    float fps = 0.0f;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<AnimatorTransition> transitions;

    bool hasFrames() const { return !framePaths.empty(); }
    // Frame index shown at a normalised time.
    int FrameAt(double normalizedTime) const;
};

}  // namespace engine
