#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorLayer.h"
#include "engine/anim/AnimatorParameter.h"

namespace engine {

class Resources;

// A clip as the controller's states name it, for length look-ups by clip name.
struct AnimatorClip {
    std::string name;
    float length = 0.0f;
};

// The shared, read-only description of an animation state machine, loaded from
// content/anim/*.json (format in docs/ANIMATION_AND_SOUND.md). Each Animator plays its own copy
// of the state.
class AnimatorController {
  public:
    std::string contentPath;  // "anim/orvik"
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;
    int FindLayer(std::string_view layerName) const;
    // Every distinct clip, in the order the states first name them.
    const std::vector<AnimatorClip>& clips() const { return clips_; }
    const AnimatorClip* FindClip(std::string_view clipName) const;

    // Rebuilds the clip list after the layers were filled.
    void IndexClips();

    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<AnimatorController> LoadFromFile(const std::filesystem::path& file,
                                                            Resources& res, std::string& error);

  private:
    std::vector<AnimatorClip> clips_;
};

}  // namespace engine
