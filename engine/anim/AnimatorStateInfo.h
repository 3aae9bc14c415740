#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

// What a layer is playing, as scripts query it.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // "<layer>.<state>"
    int tagHash = 0;
    // Grows by 1 per pass through the clip; it is not wrapped (2.5 is half-way through the third
    // loop) and keeps growing after a clip that does not loop has ended.
    float normalizedTime = 0.0f;
    // Seconds one pass takes at the state's own speed (the clip length over |speed|).
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool valid = false;  // false when the animator has no controller

    // The state's name ("Idle") or its full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const {
        int h = AnimatorStringToHash(name);
        return valid && (h == shortNameHash || h == fullPathHash);
    }
    bool IsTag(std::string_view tag) const { return valid && AnimatorStringToHash(tag) == tagHash; }
};

struct AnimatorClipInfo {
    std::string clipName;
    float length = 0.0f;
    float weight = 1.0f;
};

}  // namespace engine
