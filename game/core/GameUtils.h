#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <string_view>
#include <utility>

namespace game {

class GameUtils {
  public:
    // 32-bit FNV-1a over the low byte of each UTF-16 code unit of `data` (given as UTF-8).
    // Saved markers depend on this exact value: "abc" -> 440920331, "" -> -2128831035.
    // Malformed UTF-8 decodes to U+FFFD per bad sequence, as a text read from a file would.
    static std::int32_t SafeHashCode(std::string_view data);

    // Fisher-Yates from the end. `pickBelow(n)` must return an index uniformly drawn from
    // [0, n); passing the random source in keeps the order reproducible.
    template <std::ranges::random_access_range Range, typename PickBelow>
    static void Shuffle(Range&& items, PickBelow&& pickBelow) {
        auto first = std::ranges::begin(items);
        auto n = static_cast<int>(std::ranges::end(items) - first);
        while (n > 1) {
            const int k = static_cast<int>(pickBelow(n));
            --n;
            using std::swap;
            swap(first[n], first[k]);
        }
    }
};

}  // namespace game
