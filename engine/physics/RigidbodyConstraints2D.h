/*
 * Bit flags for frozen motions, the operators that combine and test them, and their names for the
 * field codec.
 */
#pragma once

#include "engine/serialize/FieldCodec.h"

namespace engine {

// Motions a body may not make; combine with |.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
// True only when every bit of flag is set: FreezePositionX tested for FreezePosition gives 1 & 3 =
// 1, not 3, so false. Testing for None is always true.
constexpr bool Has(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace engine

// These numbers repeat the enumerators by hand, so change both together.
ORVIK_ENUM_NAMES(engine::RigidbodyConstraints2D, {"None", 0}, {"FreezePositionX", 1},
                 {"FreezePositionY", 2}, {"FreezePosition", 3}, {"FreezeRotation", 4},
                 {"FreezeAll", 7});
