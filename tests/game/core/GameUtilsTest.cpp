#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameUtils.h"

namespace game {
namespace {

using namespace std::string_view_literals;

struct HashCase {
    std::string_view text;
    std::int32_t expected;
};

TEST(GameUtilsSafeHashCode, HashesTheLowByteOfEachUtf16Unit) {
    const HashCase cases[] = {
        {"abc"sv, 440920331},
        {""sv, -2128831035},
        {"a\0b"sv, 284404690},
        {"a\u0100b"sv, 284404690},        // U+0100 keeps only its low byte 0x00
        {"\u00e7\u00e3o"sv, -394635088},  // "ção": one unit per letter
        {"\u4e2d\u6587"sv, -892458835},   // CJK: one unit each
        {"\U0001F600"sv, -1544226120},    // outside the BMP: two surrogate units
        {"Orvik_endgame"sv, -933963122},
        {"\xff"sv, 2014019368},      // malformed byte reads as U+FFFD
        {"\xe4\xb8"sv, 2014019368},  // truncated sequence reads as one U+FFFD
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(GameUtils::SafeHashCode(c.text), c.expected) << std::string(c.text);
    }
}

TEST(GameUtilsShuffle, SwapsFromTheEndWithTheIndicesItIsGiven) {
    std::vector<int> items = {0, 1, 2, 3, 4};
    std::vector<int> asked;
    const std::array<int, 4> picks = {0, 3, 1, 1};  // answers for n = 5, 4, 3, 2
    size_t next = 0;
    GameUtils::Shuffle(items, [&](int n) {
        asked.push_back(n);
        return picks[next++];
    });
    // n=5,k=0: swap 4,0 -> 4 1 2 3 0; n=4,k=3: swap 3,3; n=3,k=1: swap 2,1 -> 4 2 1 3 0;
    // n=2,k=1: swap 1,1.
    EXPECT_EQ(asked, (std::vector<int>{5, 4, 3, 2}));
    EXPECT_EQ(items, (std::vector<int>{4, 2, 1, 3, 0}));
}

TEST(GameUtilsShuffle, SameSourceGivesSameOrderAndKeepsEveryElement) {
    auto shuffled = [](unsigned seed) {
        std::array<std::string, 8> items = {"a", "b", "c", "d", "e", "f", "g", "h"};
        std::mt19937 random(seed);
        GameUtils::Shuffle(items, [&](int n) { return static_cast<int>(random() % n); });
        return items;
    };
    EXPECT_EQ(shuffled(7), shuffled(7));
    auto sorted = shuffled(7);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<std::string, 8>{"a", "b", "c", "d", "e", "f", "g", "h"}));

    std::vector<int> empty;
    std::vector<int> single = {9};
    int calls = 0;
    GameUtils::Shuffle(empty, [&](int) { return ++calls, 0; });
    GameUtils::Shuffle(single, [&](int) { return ++calls, 0; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(single, std::vector<int>{9});
}

}  // namespace
}  // namespace game
