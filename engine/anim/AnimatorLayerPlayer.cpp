/*
 * Runs one layer's state machine over clip time measured in passes, where 1.0 is one full clip.
 * Each advance moves the current state, and the destination too during a transition, gathering the
 * events passed. Only when no transition was running does it look for a new one, testing the
 * stretch of time just covered against exit times. The layer is held by pointer, so it must
 * outlive the player's use of it.
 */
#include "engine/anim/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimatorLayerPlayer::Bind(const AnimatorLayer& layer) {
    layer_ = &layer;
    Reset();
}

void AnimatorLayerPlayer::Reset() {
    current_ = {};
    current_.state = layer_ && !layer_->states.empty() ? layer_->defaultState : -1;
    next_ = {};
    inTransition_ = false;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = 0.0f;
    weight = layer_ ? layer_->defaultWeight : 1.0f;
}

// The transition timers can stay stale here, since take() sets them before they are read again.
void AnimatorLayerPlayer::Play(int state, float normalizedTime) {
    current_ = {};
    current_.state = state;
    current_.normalizedTime = normalizedTime;
    next_ = {};
    inTransition_ = false;
}

int AnimatorLayerPlayer::Crossings(double prev, double cur, double e, bool includePrev,
                                   bool repeat) {
    // Backward movement crosses nothing, so reversed playback fires no events and meets no exit
    // time.
    if (cur < prev) return 0;
    if (!repeat) return ((e > prev || (includePrev && e == prev)) && e <= cur) ? 1 : 0;
    // Smallest whole k >= 0 with e + k past prev, largest with e + k <= cur.
    double first = includePrev ? std::ceil(prev - e) : std::floor(prev - e) + 1.0;
    // Points start at e itself, so negative k is cut off. With prev 0.9, cur 2.1 and e 0.5, first
    // and last are both 1: one crossing, at 1.5.
    first = std::max(first, 0.0);
    double last = std::floor(cur - e);
    return last < first ? 0 : static_cast<int>(last - first) + 1;
}

AnimatorLayerPlayer::Step AnimatorLayerPlayer::advancePlayback(
    AnimatorStatePlayback& p, float dt, const std::vector<AnimatorParameterValue>& params,
    std::vector<const AnimationEvent*>& fired) const {
    Step step;
    step.prev = step.cur = p.normalizedTime;
    if (p.state < 0) return step;
    const AnimatorState& s = layer_->states[static_cast<size_t>(p.state)];
    double speed = s.speed;
    if (s.speedParameter >= 0) speed *= params[static_cast<size_t>(s.speedParameter)].f;
    // Seconds become passes: dt 0.1 at speed 2 on a 0.5 second clip gives 0.4.
    double delta = static_cast<double>(dt) * speed / s.length;
    if (delta == 0.0) return step;  // frozen: nothing passes, not even the entry point
    // Must be read before the flag is set below, or an event at the entry point would be missed.
    step.includePrev = !p.advanced;
    step.moved = true;
    p.advanced = true;
    p.normalizedTime += delta;
    step.cur = p.normalizedTime;
    if (step.cur > step.prev) {
        for (const AnimationEvent& ev : s.events) {
            int n = Crossings(step.prev, step.cur, ev.time / s.length, step.includePrev, s.loop);
            // A long step can pass the same event several times, and it is queued once for each.
            for (int i = 0; i < n; ++i) fired.push_back(&ev);
        }
    }
    return step;
}

bool AnimatorLayerPlayer::conditionsHold(const AnimatorTransition& t, const AnimatorController& c,
                                         const std::vector<AnimatorParameterValue>& params) const {
    for (const AnimatorCondition& cond : t.conditions) {
        const size_t i = static_cast<size_t>(cond.parameter);
        if (!cond.Holds(c.parameters[i].type, params[i])) return false;
    }
    return true;
}

void AnimatorLayerPlayer::take(const AnimatorTransition& t, const AnimatorController& c,
                               std::vector<AnimatorParameterValue>& params) {
    // Triggers are cleared only here, after every condition has held, so a failed test leaves them
    // set.
    for (const AnimatorCondition& cond : t.conditions) {
        const size_t i = static_cast<size_t>(cond.parameter);
        if (c.parameters[i].type == AnimatorParameterType::Trigger) params[i].b = false;
    }
    AnimatorStatePlayback dest;
    dest.state = t.to;
    dest.normalizedTime = t.offset;
    // Without a duration the switch is immediate, and the new state first moves on the next
    // advance.
    if (t.duration <= 0.0f) {
        current_ = dest;
        inTransition_ = false;
        return;
    }
    next_ = dest;
    inTransition_ = true;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = t.duration;
}

void AnimatorLayerPlayer::Advance(float dt, const AnimatorController& controller,
                                  std::vector<AnimatorParameterValue>& params,
                                  std::vector<const AnimationEvent*>& fired) {
    if (!layer_ || current_.state < 0) return;
    Step step = advancePlayback(current_, dt, params, fired);
    if (inTransition_) {
        advancePlayback(next_, dt, params, fired);
        // The absolute value lets a transition finish under negative dt as well.
        transitionElapsed_ += std::fabs(dt);
        if (transitionElapsed_ >= transitionDuration_) {
            // The destination keeps the time it has already played instead of restarting.
            current_ = next_;
            next_ = {};
            inTransition_ = false;
        }
        return;  // a running transition is not interrupted
    }
    // Any-state transitions come before the state's own, and in both lists the first match wins.
    for (const AnimatorTransition& t : layer_->anyStateTransitions) {
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        if (!conditionsHold(t, controller, params)) continue;
        take(t, controller, params);
        return;
    }
    const AnimatorState& s = layer_->states[static_cast<size_t>(current_.state)];
    for (const AnimatorTransition& t : s.transitions) {
        if (t.hasExitTime) {
            if (!step.moved) continue;
            // Below 1 the exit point comes round on every loop; from 1 on it is passed once.
            if (Crossings(step.prev, step.cur, t.exitTime, step.includePrev, t.exitTime < 1.0f) ==
                0)
                continue;
        }
        // An exit time counts only in the step that passes it. If a condition fails then, an exit
        // time of 0.75 gets its next chance at 1.75.
        if (!conditionsHold(t, controller, params)) continue;
        take(t, controller, params);
        return;
    }
}

}  // namespace engine
