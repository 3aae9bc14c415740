/*
 * Flies a key from (1, 2, 3) to a goal along an arc, stepping the engine one frame at a time and
 * reading the key's position until the flight sets `end`. Each test builds a scene of its own with
 * the helper below, so no state passes between tests. Every loop has a frame limit, so a flight
 * that never ends fails a check and doesn't hang.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "game/puzzles/chaveParabola.h"

namespace {

using engine::Vector3;

// Only x and y of the target reach the scene; the goal is placed at z 0 whatever `target.z` holds,
// while the key starts at z 3.
std::string Scene(Vector3 target) {
    return R"({ "objects": [
      { "name": "Key", "position": [1, 2, 3], "components": [
          { "type": "chaveParabola", "targetPos": "/Goal", "speed": 10, "arcHeight": 1 } ] },
      { "name": "Goal", "position": [)" +
           std::to_string(target.x) + ", " + std::to_string(target.y) + R"(, 0] } ] })";
}

// From (1, 2) to (5, 2) the middle is x = 3, and an arcHeight of 1 lifts the line's y = 2 to 3.
TEST(ChaveParabola, FliesAnArcThatPeaksArcHeightAboveTheLineHalfWay) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(Scene({5, 2, 0})));
    auto* flight = h.scene().Find("/Key")->GetComponent<game::chaveParabola>();
    engine::Transform& key = flight->transform();
    float peak = -1e9f;
    float peakX = 0.0f;
    for (int i = 0; i < 60 && !flight->end; ++i) {
        h.Step();
        if (key.position().y > peak) {
            peak = key.position().y;
            peakX = key.position().x;
        }
        // The goal lies at z 0, so this shows that the flight leaves the key's depth alone.
        EXPECT_FLOAT_EQ(key.position().z, 3.0f);
    }
    EXPECT_TRUE(flight->end);
    EXPECT_NEAR(peak, 3.0f, 0.01f);  // the line is at y = 2
    EXPECT_NEAR(peakX, 3.0f, 0.1f);
    EXPECT_LT(std::hypot(key.position().x - 5.0f, key.position().y - 2.0f), 1.0f);
}

// Straight above or below the start the arc's formula would divide by zero.
TEST(ChaveParabola, FliesStraightToATargetRightAboveOrBelow) {
    for (float y : {6.0f, -4.0f}) {
        SCOPED_TRACE(y);
        engine::testing::TestHarness h;
        ASSERT_TRUE(h.LoadSceneText(Scene({1, y, 0})));
        auto* flight = h.scene().Find("/Key")->GetComponent<game::chaveParabola>();
        for (int i = 0; i < 120 && !flight->end; ++i) {
            h.Step();
            const Vector3 p = flight->transform().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_FLOAT_EQ(p.x, 1.0f);
        }
        EXPECT_TRUE(flight->end);
        EXPECT_LT(std::fabs(flight->transform().position().y - y), 1.0f);
    }
}

TEST(ChaveParabola, TestStartsTheFlightAgainFromTheStart) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(Scene({5, 2, 0})));
    auto* flight = h.scene().Find("/Key")->GetComponent<game::chaveParabola>();
    h.Step(60);
    ASSERT_TRUE(flight->end);
    // Test() must clear `end` at once, before a frame runs. One frame later the key is back near x
    // = 1, though it had finished near x = 5.
    flight->Test();
    EXPECT_FALSE(flight->end);
    h.Step();
    EXPECT_LT(flight->transform().position().x, 1.5f);
    h.Step(60);
    EXPECT_TRUE(flight->end);
}

}  // namespace
