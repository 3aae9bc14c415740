#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

class Sprite;

// Plays an AnimatorController on its object: parameters, the current state of every layer,
// events and sprite frames. Stepped once per frame after the routines (AnimatorSystem), in
// creation order.
//
// When the playing state has frames, the sprite of the SpriteRenderer (else the UI Image) on the
// same object is set to the current frame.
//
// Like the engine the content was made for, an animator whose object or component is switched
// off and on again starts over from its initial state and parameter defaults, unless
// `keepStateOnDisable` is set.
class Animator : public Behaviour {
    ORVIK_COMPONENT("Animator")
  public:
    std::shared_ptr<AnimatorController> controller;
    // Multiplies the clock of every layer; 0 freezes normalised time and exit times.
    float speed = 1.0f;
    bool keepStateOnDisable = false;
    // Steps on unscaled frame time (keeps moving while the game's time scale is 0).
    bool unscaledTime = false;

    // Parameters. Unknown names and wrong types are reported once per name and ignored.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // States.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of a running transition (invalid when none runs).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    // Length in seconds of the controller's clip of that name; 0 when there is none.
    float GetClipLength(std::string_view clipName) const;

    // Layers.
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to a state at once (layer -1: the first layer that has it), ending any transition.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Back to every layer's default state with the parameters at their defaults.
    void Rebind();

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // One animation step of `dt` seconds of frame time (before `speed`).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Runtime {
        const AnimatorController* bound = nullptr;
        std::vector<AnimatorParameterValue> values;
        std::vector<AnimatorLayerPlayer> layers;
    };

    Runtime& runtime() const;  // binds the controller on first use and after it changed
    int parameterIndex(std::string_view name, AnimatorParameterType wanted, bool allowTrigger,
                       const char* op) const;
    const AnimatorLayerPlayer* layerPlayer(int layer, const char* op) const;
    AnimatorStateInfo infoOf(const AnimatorLayerPlayer& player,
                             const AnimatorStatePlayback& p) const;
    void applyFrame();
    void warnOnce(const std::string& key, const std::string& message) const;

    mutable Runtime runtime_;
    mutable std::set<std::string, std::less<>> warned_;
    std::vector<const AnimationEvent*> fired_;
    const Sprite* lastFrame_ = nullptr;
    bool wasDisabled_ = false;
};

}  // namespace engine
