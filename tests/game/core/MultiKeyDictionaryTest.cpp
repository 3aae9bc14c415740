/*
 * Checks that a two-level map creates its inner map when operator[] first meets an outer key,
 * while ContainsKey only looks and needs both keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/MultiKeyDictionary.h"

namespace game {
namespace {

TEST(MultiKeyDictionary, IndexerCreatesTheInnerMapAndContainsKeyNeedsBothKeys) {
    MultiKeyDictionary<std::string, int, float> dictionary;
    EXPECT_FALSE(dictionary.ContainsKey("door", 1));
    EXPECT_EQ(dictionary.Count(), 0u);  // asking does not create

    EXPECT_TRUE(dictionary["door"].empty());
    EXPECT_EQ(dictionary.Count(), 1u);  // the indexer does
    // An inner map now exists but is empty, so the pair is still absent.
    EXPECT_FALSE(dictionary.ContainsKey("door", 1));

    dictionary["door"][1] = 2.5f;
    dictionary["door"][3] = 4.0f;
    EXPECT_TRUE(dictionary.ContainsKey("door", 1));
    EXPECT_FALSE(dictionary.ContainsKey("door", 2));
    EXPECT_FALSE(dictionary.ContainsKey("gate", 1));
    EXPECT_EQ(dictionary["door"].size(), 2u);
    EXPECT_EQ(dictionary["door"][1], 2.5f);
}

}  // namespace
}  // namespace game
