#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Stable 32-bit id of a state, tag or parameter name (FNV-1a over the UTF-8 bytes), so state
// queries compare numbers instead of strings.
constexpr int AnimatorStringToHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
