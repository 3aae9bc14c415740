/*
 * Checks how a PolylineWalker turns a distance along a path into position, tangent and remaining
 * distance, and a point back into a distance. The tests start from an L of length 7 whose corner
 * lies at distance 3.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/nav/PolylineWalker.h"

namespace engine {
namespace {

// An L: 3 units right, then 4 up.
PolylineWalker LShape() {
    PolylineWalker w;
    w.SetPath({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    return w;
}

TEST(PolylineWalkerTest, LoadingAndClearing) {
    PolylineWalker w = LShape();
    EXPECT_TRUE(w.valid());
    EXPECT_FLOAT_EQ(w.totalDistance(), 7);
    EXPECT_FLOAT_EQ(w.distance(), 0);
    EXPECT_EQ(w.position(), (Vector3{0, 0, 0}));
    // The tangent is the whole segment vector, not a unit one.
    EXPECT_EQ(w.tangent(), (Vector3{3, 0, 0}));
    // One point makes no segment and is refused, while an empty path clears the walker.
    EXPECT_THROW(w.SetPath({{1, 1, 0}}), std::invalid_argument);
    w.SetPath({});
    EXPECT_FALSE(w.valid());
}

TEST(PolylineWalkerTest, DistanceMovesAcrossSegmentsBothWays) {
    PolylineWalker w = LShape();
    struct Case {
        float distance;
        Vector3 position;
        Vector3 tangent;
        float remaining;
    };
    // Distance 5 uses up the 3 of the first leg and goes 2 up the second: (3, 2), with 2
    // remaining.
    const Case cases[] = {
        {1.5f, {1.5f, 0, 0}, {3, 0, 0}, 5.5f}, {5, {3, 2, 0}, {0, 4, 0}, 2},
        {2, {2, 0, 0}, {3, 0, 0}, 5},   // back onto the first segment
        {9, {3, 4, 0}, {0, 4, 0}, -2},  // beyond the end: held at the last point
        {-1, {0, 0, 0}, {3, 0, 0}, 8},  // before the start: held at the first
    };
    for (const Case& c : cases) {
        w.setDistance(c.distance);
        EXPECT_EQ(w.position(), c.position) << c.distance;
        EXPECT_EQ(w.tangent(), c.tangent) << c.distance;
        EXPECT_FLOAT_EQ(w.remainingDistance(), c.remaining) << c.distance;
    }
    w.setRemainingDistance(1);
    EXPECT_FLOAT_EQ(w.distance(), 6);
}

TEST(PolylineWalkerTest, MoveToClosestPoint) {
    PolylineWalker w = LShape();
    // The nearest point is (3, 3), at 3 + 3 = 6.
    w.MoveToClosestPoint({4, 3, 0});
    EXPECT_FLOAT_EQ(w.distance(), 6);
    EXPECT_EQ(w.segmentIndex(), 1);
    w.MoveToClosestPoint({1, -2, 0});
    EXPECT_FLOAT_EQ(w.distance(), 1);
    w.MoveToClosestPoint({-5, -5, 0});
    EXPECT_FLOAT_EQ(w.distance(), 0);
}

}  // namespace
}  // namespace engine
