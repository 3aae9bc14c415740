#pragma once

namespace game {

// Easing curves of the tween engine. Values are stored in scenes and compared numerically:
// 1 + 4 * family + member, with the members in the order Out, In, InOut, OutIn.
enum class EaseType : int {
    Linear = 0,
    ExpoEaseOut = 1,
    ExpoEaseIn = 2,
    ExpoEaseInOut = 3,
    ExpoEaseOutIn = 4,
    CircEaseOut = 5,
    CircEaseIn = 6,
    CircEaseInOut = 7,
    CircEaseOutIn = 8,
    QuadEaseOut = 9,
    QuadEaseIn = 10,
    QuadEaseInOut = 11,
    QuadEaseOutIn = 12,
    SineEaseOut = 13,
    SineEaseIn = 14,
    SineEaseInOut = 15,
    SineEaseOutIn = 16,
    CubicEaseOut = 17,
    CubicEaseIn = 18,
    CubicEaseInOut = 19,
    CubicEaseOutIn = 20,
    QuartEaseOut = 21,
    QuartEaseIn = 22,
    QuartEaseInOut = 23,
    QuartEaseOutIn = 24,
    QuintEaseOut = 25,
    QuintEaseIn = 26,
    QuintEaseInOut = 27,
    QuintEaseOutIn = 28,
    ElasticEaseOut = 29,
    ElasticEaseIn = 30,
    ElasticEaseInOut = 31,
    ElasticEaseOutIn = 32,
    BounceEaseOut = 33,
    BounceEaseIn = 34,
    BounceEaseInOut = 35,
    BounceEaseOutIn = 36,
    BackEaseOut = 37,
    BackEaseIn = 38,
    BackEaseInOut = 39,
    BackEaseOutIn = 40,
};

inline constexpr int kEaseTypeCount = 41;

}  // namespace game
