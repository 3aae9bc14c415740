#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Where one state of a layer is in its clip.
struct AnimatorStatePlayback {
    int state = -1;
    double normalizedTime = 0.0;
    // Time has moved since the state was entered; until then the entry point itself counts as
    // passed, so an event or exit time at 0 fires on the first step.
    bool advanced = false;
};

// The running state machine of one layer: the current state, a transition in progress and the
// layer weight. Knows nothing of scene objects; the Animator feeds it time and parameters.
class AnimatorLayerPlayer {
  public:
    void Bind(const AnimatorLayer& layer);
    // Back to the default state at time 0, no transition, the default weight.
    void Reset();
    void Play(int state, float normalizedTime);

    // Moves the clip time by `dt` seconds (the animator's speed already applied), collects the
    // events passed on the way, then lets at most one transition fire. Triggers used by the
    // transition are consumed.
    void Advance(float dt, const AnimatorController& controller,
                 std::vector<AnimatorParameterValue>& params,
                 std::vector<const AnimationEvent*>& fired);

    const AnimatorLayer& layer() const { return *layer_; }
    const AnimatorStatePlayback& current() const { return current_; }
    const AnimatorStatePlayback& next() const { return next_; }
    bool inTransition() const { return inTransition_; }
    // The state whose frames are shown: the destination while a transition runs.
    const AnimatorStatePlayback& shown() const { return inTransition_ ? next_ : current_; }

    float weight = 1.0f;

    // How many of the points e, e+1, e+2 ... (only e unless `repeat`) lie in (prev, cur], or in
    // [prev, cur] when `includePrev`.
    static int Crossings(double prev, double cur, double e, bool includePrev, bool repeat);

  private:
    struct Step {
        double prev = 0.0;
        double cur = 0.0;
        bool includePrev = false;
        bool moved = false;
    };
    Step advancePlayback(AnimatorStatePlayback& p, float dt,
                         const std::vector<AnimatorParameterValue>& params,
                         std::vector<const AnimationEvent*>& fired) const;
    bool conditionsHold(const AnimatorTransition& t, const AnimatorController& c,
                        const std::vector<AnimatorParameterValue>& params) const;
    void take(const AnimatorTransition& t, const AnimatorController& c,
              std::vector<AnimatorParameterValue>& params);

    const AnimatorLayer* layer_ = nullptr;
    AnimatorStatePlayback current_;
    AnimatorStatePlayback next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
};

}  // namespace engine
