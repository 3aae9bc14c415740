/*
 * Maps a tween's progress to an eased fraction, one stateless function per curve, with Ease
 * picking the function for an EaseType. Progress is expected to run from 0 to 1, and nothing here
 * clamps it or the result. Most InOut curves double t to u and split at u = 1: the In shape at
 * half height comes first, then the Out shape, shifted so that both give 0.5 in the middle. Most
 * OutIn curves are built by the OutIn template from the two plain curves of their family.
 */
#include "game/tween/NightTweenEase.h"

#include <cmath>

namespace game {

namespace {

// Transcendentals are evaluated in double and rounded once to float, so the curves do not depend
// on the accuracy of the float variants of the maths library.
float Pow2(float exponent) { return static_cast<float>(std::exp2(static_cast<double>(exponent))); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
// Square root is correctly rounded under IEEE 754, so the float overload needs no detour through
// double.
float Sqrt(float x) { return std::sqrt(x); }

// The breaks, about 0.364, 0.727 and 0.909, are where one bounce arc hands over to the next.
constexpr float kBounceBreak1 = 1.0f / 2.75f;
constexpr float kBounceBreak2 = 2.0f / 2.75f;
constexpr float kBounceBreak3 = 2.5f / 2.75f;
// Each offset is the midpoint of its arc, where the curve dips lowest: 1.5 lies between 1 and 2,
// 2.25 between 2 and 2.5, and 2.625 between 2.5 and 2.75.
constexpr float kBounceOffset1 = 1.5f / 2.75f;
constexpr float kBounceOffset2 = 2.25f / 2.75f;
constexpr float kBounceOffset3 = 2.625f / 2.75f;

// Out over the first half, In over the second; the midpoint belongs to the second half.
template <float (*Out)(float), float (*In)(float)>
float OutIn(float t) {
    // Each half is stretched to a full 0 to 1 run and its result halved. With the Quad pair, t =
    // 0.25 gives 0.5 * Out(0.5) = 0.375 and t = 0.75 gives 0.5 * In(0.5) + 0.5 = 0.625.
    if (t < 0.5f) {
        return 0.5f * Out(2.0f * t);
    }
    return 0.5f * In(2.0f * t - 1.0f) + 0.5f;
}

}  // namespace

float NightTweenEase::Linear(float t) { return t; }

float NightTweenEase::ExpoEaseOut(float t) {
    // The formula only reaches 1 - 2^-10, about 0.999, at t = 1, so the end value has to be
    // returned explicitly.
    if (t == 1.0f) {
        return 1.0f;
    }
    return 1.0f - Pow2(-10.0f * t);
}

float NightTweenEase::ExpoEaseIn(float t) {
    // 2^-10 would be left over at t = 0; the far end needs no such test, as 2^0 is exactly 1.
    if (t == 0.0f) {
        return 0.0f;
    }
    return Pow2(10.0f * (t - 1.0f));
}

float NightTweenEase::ExpoEaseInOut(float t) {
    // Both ends need an exact exit here, since the halves would otherwise give about 0.0005 and
    // 0.9995.
    if (t == 0.0f) {
        return 0.0f;
    }
    if (t == 1.0f) {
        return 1.0f;
    }
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * Pow2(10.0f * (u - 1.0f));
    }
    return 0.5f * (2.0f - Pow2(-10.0f * (u - 1.0f)));
}

float NightTweenEase::ExpoEaseOutIn(float t) { return OutIn<ExpoEaseOut, ExpoEaseIn>(t); }

float NightTweenEase::CircEaseOut(float t) {
    // A quarter circle centred on (1, 0), so t = 0.5 gives about 0.866. Outside 0 to 2 the root's
    // argument is negative and the result is NaN.
    const float v = t - 1.0f;
    return Sqrt(1.0f - v * v);
}

// The same arc turned about the point (0.5, 0.5); here the root's argument turns negative as soon
// as t exceeds 1.
float NightTweenEase::CircEaseIn(float t) { return 1.0f - Sqrt(1.0f - t * t); }

float NightTweenEase::CircEaseInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return -0.5f * (Sqrt(1.0f - u * u) - 1.0f);
    }
    const float v = u - 2.0f;
    return 0.5f * (Sqrt(1.0f - v * v) + 1.0f);
}

float NightTweenEase::CircEaseOutIn(float t) { return OutIn<CircEaseOut, CircEaseIn>(t); }

// Equal to 1 - (1 - t)^2, so t = 0.5 gives 0.75.
float NightTweenEase::QuadEaseOut(float t) { return -t * (t - 2.0f); }

float NightTweenEase::QuadEaseIn(float t) { return t * t; }

float NightTweenEase::QuadEaseInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * u * u;
    }
    // The product is 0 at u = 1 and -1 at u = 2, which gives 0.5 and 1; t = 0.75 gives 0.875.
    return -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float NightTweenEase::QuadEaseOutIn(float t) { return OutIn<QuadEaseOut, QuadEaseIn>(t); }

float NightTweenEase::SineEaseOut(float t) { return Sin(t * kHalfPi); }

float NightTweenEase::SineEaseIn(float t) { return 1.0f - Cos(t * kHalfPi); }

float NightTweenEase::SineEaseInOut(float t) {
    // The cosine half ends at 0.5, where the sine half starts; t = 0.25 gives about 0.146 and t =
    // 0.75 about 0.854.
    if (t < 0.5f) {
        return 0.5f * (1.0f - Cos(2.0f * t * kHalfPi));
    }
    return 0.5f * Sin((2.0f * t - 1.0f) * kHalfPi) + 0.5f;
}

float NightTweenEase::SineEaseOutIn(float t) { return OutIn<SineEaseOut, SineEaseIn>(t); }

float NightTweenEase::CubicEaseOut(float t) {
    // v runs from -1 to 0, so its cube climbs from -1 and adding 1 lifts the curve to 0 to 1.
    const float v = t - 1.0f;
    return v * v * v + 1.0f;
}

float NightTweenEase::CubicEaseIn(float t) { return t * t * t; }

float NightTweenEase::CubicEaseInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * u * u * u;
    }
    const float v = u - 2.0f;
    return 0.5f * (v * v * v + 2.0f);
}

float NightTweenEase::CubicEaseOutIn(float t) { return OutIn<CubicEaseOut, CubicEaseIn>(t); }

float NightTweenEase::QuartEaseOut(float t) {
    const float v = t - 1.0f;
    // An even power of v is positive, so it is subtracted from 1, where the cubic and quintic
    // forms add theirs.
    return 1.0f - v * v * v * v;
}

float NightTweenEase::QuartEaseIn(float t) { return t * t * t * t; }

float NightTweenEase::QuartEaseInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * u * u * u * u;
    }
    const float v = u - 2.0f;
    // The even power flips the signs here too: t = 0.75 gives v = -0.5 and -0.5 * (0.0625 - 2) =
    // 0.96875.
    return -0.5f * (v * v * v * v - 2.0f);
}

float NightTweenEase::QuartEaseOutIn(float t) { return OutIn<QuartEaseOut, QuartEaseIn>(t); }

float NightTweenEase::QuintEaseOut(float t) {
    const float v = t - 1.0f;
    return v * v * v * v * v + 1.0f;
}

float NightTweenEase::QuintEaseIn(float t) { return t * t * t * t * t; }

float NightTweenEase::QuintEaseInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * u * u * u * u * u;
    }
    const float v = u - 2.0f;
    return 0.5f * (v * v * v * v * v + 2.0f);
}

float NightTweenEase::QuintEaseOutIn(float t) { return OutIn<QuintEaseOut, QuintEaseIn>(t); }

float NightTweenEase::ElasticEaseOut(float t) {
    if (t == 1.0f) {
        return 1.0f;
    }
    // A sine around 1 whose swing shrinks by 2^-10 over the run, which is why t = 1 is returned
    // separately. The curve starts at 0 when kElasticShift is a quarter of kElasticPeriod, as the
    // sine is then -1.
    return Pow2(-10.0f * t) * Sin((t - kElasticShift) * kTwoPi / kElasticPeriod) + 1.0f;
}

// Unlike the usual form there is no early exit at t = 0: the curve starts at about -0.00049.
float NightTweenEase::ElasticEaseIn(float t) {
    if (t == 1.0f) {
        return 1.0f;
    }
    const float v = t - 1.0f;
    return -(Pow2(10.0f * v) * Sin((v - kElasticShift) * kTwoPi / kElasticPeriod));
}

float NightTweenEase::ElasticEaseInOut(float t) {
    const float u = 2.0f * t;
    // Doubling a float is exact, so this holds for t = 1 and no other value.
    if (u == 2.0f) {
        return 1.0f;
    }
    // v runs from -1 to 1 and both halves share one angle. Only the envelope changes, growing up
    // to the middle and decaying after it, so the shift and period must suit both halves.
    const float v = u - 1.0f;
    const float angle = (v - kElasticInOutShift) * kTwoPi / kElasticInOutPeriod;
    if (u < 1.0f) {
        return -0.5f * (Pow2(10.0f * v) * Sin(angle));
    }
    return 0.5f * (Pow2(-10.0f * v) * Sin(angle)) + 1.0f;
}

float NightTweenEase::ElasticEaseOutIn(float t) { return OutIn<ElasticEaseOut, ElasticEaseIn>(t); }

float NightTweenEase::BounceEaseOut(float t) {
    // Four parabolas of the same steepness. They meet at height 1 if kBounceFactor is 2.75
    // squared, 7.5625: at the first break the left arc gives 1, and the next gives 0.25 + 0.75.
    // Changing the factor, a break or an offset alone opens a jump.
    if (t < kBounceBreak1) {
        return kBounceFactor * t * t;
    }
    if (t < kBounceBreak2) {
        const float v = t - kBounceOffset1;
        return kBounceFactor * v * v + 0.75f;
    }
    if (t < kBounceBreak3) {
        const float v = t - kBounceOffset2;
        return kBounceFactor * v * v + 0.9375f;
    }
    const float v = t - kBounceOffset3;
    return kBounceFactor * v * v + 0.984375f;
}

// BounceEaseOut reversed in time and height, so the small bounces come first; any change to that
// curve shows here as well.
float NightTweenEase::BounceEaseIn(float t) { return 1.0f - BounceEaseOut(1.0f - t); }

float NightTweenEase::BounceEaseInOut(float t) {
    if (t < 0.5f) {
        // This is BounceEaseIn(2t) at half height, written out through BounceEaseOut.
        return 0.5f * (1.0f - BounceEaseOut(1.0f - 2.0f * t));
    }
    return 0.5f * (2.0f * t - 1.0f) + 0.5f;
}

float NightTweenEase::BounceEaseOutIn(float t) {
    if (t < 0.5f) {
        return 0.5f * BounceEaseOut(2.0f * t);
    }
    return 0.5f * (2.0f * t - 1.0f) + 0.5f;
}

float NightTweenEase::BackEaseOut(float t) {
    const float v = t - 1.0f;
    // Starts at 0 only while kBackOvershootPlusOne is kBackOvershoot plus 1: at v = -1 the bracket
    // must be -1. With a positive overshoot the curve passes 1 before settling on it.
    return v * v * (kBackOvershootPlusOne * v + kBackOvershoot) + 1.0f;
}

float NightTweenEase::BackEaseIn(float t) {
    // With a positive overshoot the result is negative early on, so callers must accept values
    // below 0.
    return t * t * (kBackOvershootPlusOne * t - kBackOvershoot);
}

float NightTweenEase::BackEaseInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) {
        // Uses its own pair of constants, which must also differ by 1 for the halves to meet at
        // 0.5 when u = 1.
        return 0.5f * (u * u * (kBackInOutOvershootPlusOne * u - kBackInOutOvershoot));
    }
    const float v = u - 2.0f;
    return 0.5f * (v * v * (kBackInOutOvershootPlusOne * v + kBackInOutOvershoot) + 2.0f);
}

float NightTweenEase::BackEaseOutIn(float t) {
    if (t < 0.5f) {
        return 0.5f * (2.0f * t);
    }
    return 0.5f * BackEaseIn(2.0f * t - 1.0f) + 0.5f;
}

float NightTweenEase::Ease(EaseType type, float lerp) {
    // Without a default label, compilers can warn when a new EaseType has no case.
    switch (type) {
        case EaseType::Linear:
            return lerp;
        case EaseType::ExpoEaseOut:
            return ExpoEaseOut(lerp);
        case EaseType::ExpoEaseIn:
            return ExpoEaseIn(lerp);
        case EaseType::ExpoEaseInOut:
            return ExpoEaseInOut(lerp);
        case EaseType::ExpoEaseOutIn:
            return ExpoEaseOutIn(lerp);
        case EaseType::CircEaseOut:
            return CircEaseOut(lerp);
        case EaseType::CircEaseIn:
            return CircEaseIn(lerp);
        case EaseType::CircEaseInOut:
            return CircEaseInOut(lerp);
        case EaseType::CircEaseOutIn:
            return CircEaseOutIn(lerp);
        case EaseType::QuadEaseOut:
            return QuadEaseOut(lerp);
        case EaseType::QuadEaseIn:
            return QuadEaseIn(lerp);
        case EaseType::QuadEaseInOut:
            return QuadEaseInOut(lerp);
        case EaseType::QuadEaseOutIn:
            return QuadEaseOutIn(lerp);
        case EaseType::SineEaseOut:
            return SineEaseOut(lerp);
        case EaseType::SineEaseIn:
            return SineEaseIn(lerp);
        case EaseType::SineEaseInOut:
            return SineEaseInOut(lerp);
        case EaseType::SineEaseOutIn:
            return SineEaseOutIn(lerp);
        case EaseType::CubicEaseOut:
            return CubicEaseOut(lerp);
        case EaseType::CubicEaseIn:
            return CubicEaseIn(lerp);
        case EaseType::CubicEaseInOut:
            return CubicEaseInOut(lerp);
        case EaseType::CubicEaseOutIn:
            return CubicEaseOutIn(lerp);
        case EaseType::QuartEaseOut:
            return QuartEaseOut(lerp);
        case EaseType::QuartEaseIn:
            return QuartEaseIn(lerp);
        case EaseType::QuartEaseInOut:
            return QuartEaseInOut(lerp);
        case EaseType::QuartEaseOutIn:
            return QuartEaseOutIn(lerp);
        case EaseType::QuintEaseOut:
            return QuintEaseOut(lerp);
        case EaseType::QuintEaseIn:
            return QuintEaseIn(lerp);
        case EaseType::QuintEaseInOut:
            return QuintEaseInOut(lerp);
        case EaseType::QuintEaseOutIn:
            return QuintEaseOutIn(lerp);
        case EaseType::ElasticEaseOut:
            return ElasticEaseOut(lerp);
        case EaseType::ElasticEaseIn:
            return ElasticEaseIn(lerp);
        case EaseType::ElasticEaseInOut:
            return ElasticEaseInOut(lerp);
        case EaseType::ElasticEaseOutIn:
            return ElasticEaseOutIn(lerp);
        case EaseType::BounceEaseOut:
            return BounceEaseOut(lerp);
        case EaseType::BounceEaseIn:
            return BounceEaseIn(lerp);
        case EaseType::BounceEaseInOut:
            return BounceEaseInOut(lerp);
        case EaseType::BounceEaseOutIn:
            return BounceEaseOutIn(lerp);
        case EaseType::BackEaseOut:
            return BackEaseOut(lerp);
        case EaseType::BackEaseIn:
            return BackEaseIn(lerp);
        case EaseType::BackEaseInOut:
            return BackEaseInOut(lerp);
        case EaseType::BackEaseOutIn:
            return BackEaseOutIn(lerp);
    }
    // Reached when type holds a number outside the enumerators, such as one cast from a stored
    // integer; the tween then runs linearly.
    return lerp;
}

}  // namespace game
