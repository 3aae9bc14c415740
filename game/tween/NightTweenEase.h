#pragma once

#include "game/tween/EaseType.h"

namespace game {

// The easing curves of the tween engine: pure single-precision functions mapping a cycle's linear
// progress (0..1) to the blend factor. NightTween::Ease forwards here.
class NightTweenEase {
  public:
    static constexpr float kHalfPi = 1.5707964f;
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kElasticPeriod = 0.3f;
    static constexpr float kElasticShift = kElasticPeriod / 4.0f;
    static constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;
    static constexpr float kElasticInOutShift = kElasticInOutPeriod / 4.0f;
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kBackOvershootPlusOne = kBackOvershoot + 1.0f;
    static constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
    static constexpr float kBackInOutOvershootPlusOne = kBackInOutOvershoot + 1.0f;
    static constexpr float kBounceFactor = 7.5625f;

    // Any value outside 1..40 (Linear included) returns lerp unchanged.
    static float Ease(EaseType type, float lerp);

    static float Linear(float t);

    static float ExpoEaseOut(float t);
    static float ExpoEaseIn(float t);
    static float ExpoEaseInOut(float t);
    static float ExpoEaseOutIn(float t);

    static float CircEaseOut(float t);
    static float CircEaseIn(float t);
    static float CircEaseInOut(float t);
    static float CircEaseOutIn(float t);

    static float QuadEaseOut(float t);
    static float QuadEaseIn(float t);
    static float QuadEaseInOut(float t);
    static float QuadEaseOutIn(float t);

    static float SineEaseOut(float t);
    static float SineEaseIn(float t);
    static float SineEaseInOut(float t);
    static float SineEaseOutIn(float t);

    static float CubicEaseOut(float t);
    static float CubicEaseIn(float t);
    static float CubicEaseInOut(float t);
    static float CubicEaseOutIn(float t);

    static float QuartEaseOut(float t);
    static float QuartEaseIn(float t);
    static float QuartEaseInOut(float t);
    static float QuartEaseOutIn(float t);

    static float QuintEaseOut(float t);
    static float QuintEaseIn(float t);
    static float QuintEaseInOut(float t);
    static float QuintEaseOutIn(float t);

    static float ElasticEaseOut(float t);
    static float ElasticEaseIn(float t);
    static float ElasticEaseInOut(float t);
    static float ElasticEaseOutIn(float t);

    static float BounceEaseOut(float t);
    static float BounceEaseIn(float t);
    // The second half of BounceEaseInOut and BounceEaseOutIn, and the first half of BackEaseOutIn,
    // are straight lines. Scenes were tuned with these shapes, so they stay.
    static float BounceEaseInOut(float t);
    static float BounceEaseOutIn(float t);

    static float BackEaseOut(float t);
    static float BackEaseIn(float t);
    static float BackEaseInOut(float t);
    static float BackEaseOutIn(float t);
};

}  // namespace game
