/*
 * Checks the easing curves by number: nine sample times against a reference table, a fine grid for
 * what a table can't show, and exact single-precision constants. Two lists drive the loops, one
 * pairing a curve type with its expected values, the other with the function that computes it, and
 * both have to grow along with kEaseTypeCount. The second list must also follow the numeric order
 * of the enum, because a test uses the type's value as an index. The tests share no changing
 * state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/tween/NightTweenEase.h"

namespace game {
namespace {

using Curve = float (*)(float);

constexpr std::array<float, 9> kSampleTimes = {0.0f, 0.1f,  0.25f, 0.4f, 0.5f,
                                               0.6f, 0.75f, 0.9f,  1.0f};

struct CurveRow {
    EaseType type;
    // A row with too few values still compiles: the array fills up with zeros, and the test would
    // then expect 0 at t = 1.
    std::array<float, 9> expected;  // at kSampleTimes
};

// Reference values worked out in double precision from the curve definitions.
const std::vector<CurveRow>& ReferenceTable() {
    // Built once, on the first call. The Quad, Cubic, Quart and Quint rows can be checked by hand:
    // the first half of InOut is half of In at twice the time, so QuadEaseInOut(0.25) =
    // QuadEaseIn(0.5) / 2 = 0.125, and the second half mirrors it, 1 - 0.125 = 0.875 at 0.75.
    // OutIn begins with the Out curve instead: QuadEaseOutIn(0.25) = 0.75 / 2 = 0.375.
    static const std::vector<CurveRow> table = {
        {EaseType::Linear, {0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1}},
        {EaseType::ExpoEaseOut,
         {0, 0.5, 0.823223305, 0.9375, 0.96875, 0.984375, 0.994475728, 0.998046875, 1}},
        {EaseType::ExpoEaseIn,
         {0, 0.001953125, 0.00552427173, 0.015625, 0.03125, 0.0625, 0.176776695, 0.5, 1}},
        {EaseType::ExpoEaseInOut,
         {0, 0.001953125, 0.015625, 0.125, 0.5, 0.875, 0.984375, 0.998046875, 1}},
        {EaseType::ExpoEaseOutIn,
         {0, 0.375, 0.484375, 0.498046875, 0.5, 0.501953125, 0.515625, 0.625, 1}},
        {EaseType::CircEaseOut,
         {0, 0.435889894, 0.661437828, 0.8, 0.866025404, 0.916515139, 0.968245837, 0.994987437, 1}},
        {EaseType::CircEaseIn,
         {0, 0.00501256289, 0.0317541634, 0.083484861, 0.133974596, 0.2, 0.338562172, 0.564110106,
          1}},
        {EaseType::CircEaseInOut,
         {-0, 0.0101020514, 0.0669872981, 0.2, 0.5, 0.8, 0.933012702, 0.989897949, 1}},
        {EaseType::CircEaseOutIn,
         {0, 0.3, 0.433012702, 0.489897949, 0.5, 0.510102051, 0.566987298, 0.7, 1}},
        {EaseType::QuadEaseOut, {0, 0.19, 0.4375, 0.64, 0.75, 0.84, 0.9375, 0.99, 1}},
        {EaseType::QuadEaseIn, {0, 0.01, 0.0625, 0.16, 0.25, 0.36, 0.5625, 0.81, 1}},
        {EaseType::QuadEaseInOut, {0, 0.02, 0.125, 0.32, 0.5, 0.68, 0.875, 0.98, 1}},
        {EaseType::QuadEaseOutIn, {0, 0.18, 0.375, 0.48, 0.5, 0.52, 0.625, 0.82, 1}},
        {EaseType::SineEaseOut,
         {0, 0.156434465, 0.382683432, 0.587785252, 0.707106781, 0.809016994, 0.923879533,
          0.987688341, 1}},
        {EaseType::SineEaseIn,
         {0, 0.0123116594, 0.0761204675, 0.190983006, 0.292893219, 0.412214748, 0.617316568,
          0.843565535, 1}},
        {EaseType::SineEaseInOut,
         {0, 0.0244717419, 0.146446609, 0.345491503, 0.5, 0.654508497, 0.853553391, 0.975528258,
          1}},
        {EaseType::SineEaseOutIn,
         {0, 0.154508497, 0.353553391, 0.475528258, 0.5, 0.524471742, 0.646446609, 0.845491503, 1}},
        {EaseType::CubicEaseOut, {0, 0.271, 0.578125, 0.784, 0.875, 0.936, 0.984375, 0.999, 1}},
        {EaseType::CubicEaseIn, {0, 0.001, 0.015625, 0.064, 0.125, 0.216, 0.421875, 0.729, 1}},
        {EaseType::CubicEaseInOut, {0, 0.004, 0.0625, 0.256, 0.5, 0.744, 0.9375, 0.996, 1}},
        {EaseType::CubicEaseOutIn, {0, 0.244, 0.4375, 0.496, 0.5, 0.504, 0.5625, 0.756, 1}},
        {EaseType::QuartEaseOut,
         {0, 0.3439, 0.68359375, 0.8704, 0.9375, 0.9744, 0.99609375, 0.9999, 1}},
        {EaseType::QuartEaseIn,
         {0, 0.0001, 0.00390625, 0.0256, 0.0625, 0.1296, 0.31640625, 0.6561, 1}},
        {EaseType::QuartEaseInOut, {0, 0.0008, 0.03125, 0.2048, 0.5, 0.7952, 0.96875, 0.9992, 1}},
        {EaseType::QuartEaseOutIn, {0, 0.2952, 0.46875, 0.4992, 0.5, 0.5008, 0.53125, 0.7048, 1}},
        {EaseType::QuintEaseOut,
         {0, 0.40951, 0.762695312, 0.92224, 0.96875, 0.98976, 0.999023438, 0.99999, 1}},
        {EaseType::QuintEaseIn,
         {0, 1e-05, 0.0009765625, 0.01024, 0.03125, 0.07776, 0.237304688, 0.59049, 1}},
        {EaseType::QuintEaseInOut,
         {0, 0.00016, 0.015625, 0.16384, 0.5, 0.83616, 0.984375, 0.99984, 1}},
        {EaseType::QuintEaseOutIn,
         {0, 0.33616, 0.484375, 0.49984, 0.5, 0.50016, 0.515625, 0.66384, 1}},
        {EaseType::ElasticEaseOut,
         {0, 1.25, 0.911611652, 1.03125, 1.015625, 0.984375, 1.00552427, 0.998046875, 1}},
        {EaseType::ElasticEaseIn,
         {-0.00048828125, 0.001953125, -0.00552427173, 0.015625, -0.015625, -0.03125, 0.0883883476,
          -0.25, 1}},
        {EaseType::ElasticEaseInOut,
         {8.47891493e-05, 0.000339156597, 0.0119694444, -0.117461578, 0.5, 1.11746158, 0.988030556,
          0.999660843, 1}},
        {EaseType::ElasticEaseOutIn,
         {0, 0.5625, 0.5078125, 0.500976562, 0.499755859, 0.499023438, 0.4921875, 0.4375, 1}},
        {EaseType::BounceEaseOut,
         {0, 0.075625, 0.47265625, 0.91, 0.765625, 0.7725, 0.97265625, 0.988125, 1}},
        {EaseType::BounceEaseIn,
         {0, 0.011875, 0.02734375, 0.2275, 0.234375, 0.09, 0.52734375, 0.924375, 1}},
        {EaseType::BounceEaseInOut, {0, 0.03, 0.1171875, 0.34875, 0.5, 0.6, 0.75, 0.9, 1}},
        {EaseType::BounceEaseOutIn, {0, 0.15125, 0.3828125, 0.47, 0.5, 0.6, 0.75, 0.9, 1}},
        {EaseType::BackEaseOut,
         {2.22044605e-16, 0.40882798, 0.817409688, 1.02902752, 1.0876975, 1.09935168, 1.06413656,
          1.01431422, 1}},
        {EaseType::BackEaseIn,
         {-0, -0.01431422, -0.0641365625, -0.09935168, -0.0876975, -0.02902752, 0.182590312,
          0.59117202, 1}},
        {EaseType::BackEaseInOut,
         {-0, -0.037518552, -0.0996818437, 0.089925792, 0.5, 0.910074208, 1.09968184, 1.03751855,
          1}},
        {EaseType::BackEaseOutIn, {0, 0.1, 0.25, 0.4, 0.5, 0.47677472, 0.45615125, 0.64709888, 1}},
    };
    return table;
}

// Holds the functions themselves, not calls through Ease(), which gives the dispatcher test
// something independent to compare with. A new pair goes at the index equal to its enum value.
const std::vector<std::pair<EaseType, Curve>>& NamedCurves() {
    using E = NightTweenEase;
    static const std::vector<std::pair<EaseType, Curve>> curves = {
        {EaseType::Linear, E::Linear},
        {EaseType::ExpoEaseOut, E::ExpoEaseOut},
        {EaseType::ExpoEaseIn, E::ExpoEaseIn},
        {EaseType::ExpoEaseInOut, E::ExpoEaseInOut},
        {EaseType::ExpoEaseOutIn, E::ExpoEaseOutIn},
        {EaseType::CircEaseOut, E::CircEaseOut},
        {EaseType::CircEaseIn, E::CircEaseIn},
        {EaseType::CircEaseInOut, E::CircEaseInOut},
        {EaseType::CircEaseOutIn, E::CircEaseOutIn},
        {EaseType::QuadEaseOut, E::QuadEaseOut},
        {EaseType::QuadEaseIn, E::QuadEaseIn},
        {EaseType::QuadEaseInOut, E::QuadEaseInOut},
        {EaseType::QuadEaseOutIn, E::QuadEaseOutIn},
        {EaseType::SineEaseOut, E::SineEaseOut},
        {EaseType::SineEaseIn, E::SineEaseIn},
        {EaseType::SineEaseInOut, E::SineEaseInOut},
        {EaseType::SineEaseOutIn, E::SineEaseOutIn},
        {EaseType::CubicEaseOut, E::CubicEaseOut},
        {EaseType::CubicEaseIn, E::CubicEaseIn},
        {EaseType::CubicEaseInOut, E::CubicEaseInOut},
        {EaseType::CubicEaseOutIn, E::CubicEaseOutIn},
        {EaseType::QuartEaseOut, E::QuartEaseOut},
        {EaseType::QuartEaseIn, E::QuartEaseIn},
        {EaseType::QuartEaseInOut, E::QuartEaseInOut},
        {EaseType::QuartEaseOutIn, E::QuartEaseOutIn},
        {EaseType::QuintEaseOut, E::QuintEaseOut},
        {EaseType::QuintEaseIn, E::QuintEaseIn},
        {EaseType::QuintEaseInOut, E::QuintEaseInOut},
        {EaseType::QuintEaseOutIn, E::QuintEaseOutIn},
        {EaseType::ElasticEaseOut, E::ElasticEaseOut},
        {EaseType::ElasticEaseIn, E::ElasticEaseIn},
        {EaseType::ElasticEaseInOut, E::ElasticEaseInOut},
        {EaseType::ElasticEaseOutIn, E::ElasticEaseOutIn},
        {EaseType::BounceEaseOut, E::BounceEaseOut},
        {EaseType::BounceEaseIn, E::BounceEaseIn},
        {EaseType::BounceEaseInOut, E::BounceEaseInOut},
        {EaseType::BounceEaseOutIn, E::BounceEaseOutIn},
        {EaseType::BackEaseOut, E::BackEaseOut},
        {EaseType::BackEaseIn, E::BackEaseIn},
        {EaseType::BackEaseInOut, E::BackEaseInOut},
        {EaseType::BackEaseOutIn, E::BackEaseOutIn},
    };
    return curves;
}

// Dividing a whole number for each point avoids the error that adding 0.001 a thousand times would
// pile up. So point 500 is exactly 0.5 and the last of the 1001 points exactly 1, which the tests
// split at 0.5 rely on.
std::vector<float> FineGrid() {
    std::vector<float> grid;
    for (int i = 0; i <= 1000; ++i) {
        grid.push_back(static_cast<float>(i) / 1000.0f);
    }
    return grid;
}

TEST(NightTweenEase, MatchesReferenceTableForEveryCurve) {
    // Stops here when a type was added without a row. It compares counts, so the table needs one
    // row per type, in whatever order.
    ASSERT_EQ(ReferenceTable().size(), static_cast<size_t>(kEaseTypeCount));
    for (const CurveRow& row : ReferenceTable()) {
        for (size_t i = 0; i < kSampleTimes.size(); ++i) {
            // The tolerance leaves room for float rounding in the curves and in times such as
            // 0.1f, which a float can't hold exactly.
            EXPECT_NEAR(NightTweenEase::Ease(row.type, kSampleTimes[i]), row.expected[i], 2e-6)
                << "curve " << static_cast<int>(row.type) << " at t = " << kSampleTimes[i];
        }
    }
}

TEST(NightTweenEase, DispatcherGivesTheNamedCurveOfEachType) {
    ASSERT_EQ(NamedCurves().size(), static_cast<size_t>(kEaseTypeCount));
    for (int value = 0; value < kEaseTypeCount; ++value) {
        const auto& [type, curve] = NamedCurves()[static_cast<size_t>(value)];
        // Without this check a type listed twice in place of another would still match its own
        // function, and the other type would go untested.
        ASSERT_EQ(static_cast<int>(type), value);
        for (float t : FineGrid()) {
            // Exact equality, because both sides should run the same function on the same float.
            EXPECT_EQ(NightTweenEase::Ease(type, t), curve(t)) << "curve " << value << " t " << t;
        }
    }
}

TEST(NightTweenEase, ValuesOutsideTheCurvesReturnTheInput) {
    // The 41 types are numbered from 0, so -1 and 41 are the nearest values outside them. The
    // times -0.5 and 2.5 show that the fallback does not clamp t.
    for (int value : {-1, 41, 1000}) {
        for (float t : {-0.5f, 0.0f, 0.3f, 1.0f, 2.5f}) {
            EXPECT_EQ(NightTweenEase::Ease(static_cast<EaseType>(value), t), t) << value;
        }
    }
}

TEST(NightTweenEase, EveryCurveRunsFromZeroToOneExceptTheElasticInCurves) {
    for (const auto& [type, curve] : NamedCurves()) {
        EXPECT_NEAR(curve(1.0f), 1.0f, 1e-6f) << static_cast<int>(type);
        // At t = 0 these two still have a small value left, about -0.00049 and 0.000085, far
        // beyond the 1e-6 tolerance. The loop checks their end, and the lines after it check their
        // start.
        if (type == EaseType::ElasticEaseIn || type == EaseType::ElasticEaseInOut) {
            continue;
        }
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-6f) << static_cast<int>(type);
    }
    EXPECT_NEAR(NightTweenEase::ElasticEaseIn(0.0f), -0.00048828125f, 1e-8f);
    EXPECT_NEAR(NightTweenEase::ElasticEaseInOut(0.0f), 8.47891493e-05f, 1e-8f);
}

TEST(NightTweenEase, BackCurvesOvershootByAboutATenth) {
    // The first grid point replaces both starting extremes, since both curves are about 0 there,
    // above -1 and below 1.
    float maxOut = -1.0f;
    float maxOutAt = 0.0f;
    float minIn = 1.0f;
    float minInAt = 0.0f;
    for (float t : FineGrid()) {
        if (NightTweenEase::BackEaseOut(t) > maxOut) {
            maxOut = NightTweenEase::BackEaseOut(t);
            maxOutAt = t;
        }
        if (NightTweenEase::BackEaseIn(t) < minIn) {
            minIn = NightTweenEase::BackEaseIn(t);
            minInAt = t;
        }
    }
    // BackEaseIn is t * t * (2.70158 * t - 1.70158). Its slope is zero at t = 2 * 1.70158 / (3 *
    // 2.70158), about 0.42, where the value is about -0.1. BackEaseOut is 1 - BackEaseIn(1 - t),
    // so it peaks at 1.1 near t = 0.58.
    EXPECT_NEAR(maxOut, 1.1f, 0.005f);
    EXPECT_NEAR(maxOutAt, 0.58f, 0.02f);
    EXPECT_NEAR(minIn, -0.1f, 0.005f);
    EXPECT_NEAR(minInAt, 0.42f, 0.02f);
}

TEST(NightTweenEase, StraightHalvesOfBounceAndBackCurvesMeetAtTheMidpoint) {
    for (float t : FineGrid()) {
        if (t >= 0.5f) {
            EXPECT_NEAR(NightTweenEase::BounceEaseInOut(t), t, 1e-7f) << t;
            EXPECT_NEAR(NightTweenEase::BounceEaseOutIn(t), t, 1e-7f) << t;
        } else {
            EXPECT_NEAR(NightTweenEase::BackEaseOutIn(t), t, 1e-7f) << t;
        }
    }
    // Comes up to the joint from the left. The 1e-4 tolerance allows for the slope over this tiny
    // step but not for a jump between the halves.
    const float justBelow = 0.49999f;
    for (Curve curve : {NightTweenEase::BounceEaseInOut, NightTweenEase::BounceEaseOutIn,
                        NightTweenEase::BackEaseOutIn}) {
        EXPECT_FLOAT_EQ(curve(0.5f), 0.5f);
        EXPECT_NEAR(curve(justBelow), 0.5f, 1e-4f);
    }
    // The first half really bounces: it is not the straight line.
    EXPECT_GT(std::abs(NightTweenEase::BounceEaseInOut(0.25f) - 0.25f), 0.1f);
}

TEST(NightTweenEase, SingleStepConstantsAreTheFloatValuesTheCurvesUse) {
    // Exact comparisons, because a neighbouring float would shift the curves: 0.45000002f is the
    // next float above 0.45f, so the rounder number fails here. Some values hang together and must
    // change together: 0.112500004f is a quarter of 0.45000002f, and 3.5949094f is 2.5949094f plus
    // 1.
    EXPECT_EQ(NightTweenEase::kElasticShift, 0.075f);
    EXPECT_EQ(NightTweenEase::kElasticInOutPeriod, 0.45000002f);
    EXPECT_EQ(NightTweenEase::kElasticInOutShift, 0.112500004f);
    EXPECT_EQ(NightTweenEase::kBackOvershootPlusOne, 2.70158f);
    EXPECT_EQ(NightTweenEase::kBackInOutOvershoot, 2.5949094f);
    EXPECT_EQ(NightTweenEase::kBackInOutOvershootPlusOne, 3.5949094f);
    // Each bounce segment ends where the next begins (break points 1/2.75, 2/2.75, 2.5/2.75).
    for (float breakPoint : {0.36363637f, 0.72727275f, 0.90909094f}) {
        // nextafter gives the closest float below the break, so the two calls sit as near to the
        // joint as floats allow. The first segment is 7.5625 * t * t, which reaches 1 at 1/2.75.
        EXPECT_NEAR(NightTweenEase::BounceEaseOut(breakPoint),
                    NightTweenEase::BounceEaseOut(std::nextafter(breakPoint, 0.0f)), 1e-6f);
    }
}

}  // namespace
}  // namespace game
