/*
 * Checks the Physics2D queries: which colliders a point, area, circle, box or ray finds, and in
 * what order. Each test loads a scene from JSON text, and the hits are compared as lists of object
 * names, so a wrong order fails as surely as a wrong hit. Physics2D is used through static calls
 * that work on the scene of the living harness, so a harness has to exist and be loaded before a
 * query runs. The draw order hook and the trigger switch are shared state that the ordering test
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/TestHarness.h"

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestHarness;
using Names = std::vector<std::string>;

namespace {

// Keeps the order of the hits, since the order is part of what the tests check.
Names NamesOf(const std::vector<Collider2D*>& hits) {
    Names out;
    for (Collider2D* c : hits) out.push_back(c->gameObject().name());
    return out;
}

Names NamesOf(const std::vector<RaycastHit2D>& hits) {
    Names out;
    for (const RaycastHit2D& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
}

// Restores the renderer's hook, which is class-wide and not reset between tests.
struct DrawOrderHook {
    std::function<std::int64_t(const SceneObject&)> saved = Physics2D::drawOrderKey;
    // Done in a destructor so that the hook is also restored when a failed ASSERT leaves the test
    // early.
    ~DrawOrderHook() { Physics2D::drawOrderKey = saved; }
};

// Everything under the point (0, 0): the ground, an item lying on it (nearer the camera), its
// trigger shadow at the same depth created later, a collider on the "ignore ray cast" layer,
// one disabled and one on an inactive object.
const char* kStack = R"({
  "objects": [
    { "name": "Ground", "components": [ { "type": "BoxCollider2D", "size": [10, 10] } ] },
    { "name": "Item", "tag": "dynamic", "position": [0, 0, -0.5], "components": [
        { "type": "BoxCollider2D", "size": [1, 1] } ] },
    { "name": "Shadow", "position": [0.2, 0, -0.5], "components": [
        { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true } ] },
    { "name": "Hidden", "layer": 2, "position": [0, 0, -1], "components": [
        { "type": "BoxCollider2D" } ] },
    { "name": "Off", "position": [0, 0, -2], "components": [
        { "type": "BoxCollider2D", "enabled": false } ] },
    { "name": "Asleep", "active": false, "position": [0, 0, -3], "components": [
        { "type": "BoxCollider2D" } ] },
    { "name": "Far", "position": [20, 0, -5], "components": [ { "type": "BoxCollider2D" } ] }
  ]
})";

}  // namespace

TEST(PointQuery, OrderIsDepthThenDrawingOrderThenCreation) {
    // Declared before anything sets the hook, so that it saves the value from outside this test.
    DrawOrderHook hook;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::uint32_t mask;
        Names expected;
    };
    // Makes an arrange step: when run, it installs a hook that gives the named object the key and
    // the others 0. The name is captured as a copy, because the string passed in is a temporary
    // that is gone by the time the hook is called.
    auto drawOrder = [](const std::string& front, std::int64_t key) {
        return [front, key] {
            Physics2D::drawOrderKey = [front, key](const SceneObject& o) {
                return o.name() == front ? key : std::int64_t{0};
            };
        };
    };
    // A lower z is nearer and comes first: Item and Shadow share -0.5 and the Ground lies at 0.
    // The drawing key can therefore swap Item and Shadow, but a key of 100 does not lift the
    // Ground above them.
    const std::vector<Case> cases = {
        {"same depth falls back to creation order",
         [] { Physics2D::drawOrderKey = nullptr; },
         Physics2D::DefaultRaycastLayers,
         {"Item", "Shadow", "Ground"}},
        {"front-most drawing wins at the same depth",
         drawOrder("Shadow", 5),
         Physics2D::DefaultRaycastLayers,
         {"Shadow", "Item", "Ground"}},
        {"drawing order never beats depth",
         drawOrder("Ground", 100),
         Physics2D::DefaultRaycastLayers,
         {"Item", "Shadow", "Ground"}},
        {"triggers can be left out",
         [] {
             Physics2D::drawOrderKey = nullptr;
             // Not set back here, though the next case expects the Shadow again: it relies on the
             // new TestHarness of each case restoring the default. For the same reason arrange
             // must run after the harness is built.
             Physics2D::queriesHitTriggers = false;
         },
         Physics2D::DefaultRaycastLayers,
         {"Item", "Ground"}},
        {"every layer",
         [] { Physics2D::drawOrderKey = nullptr; },
         Physics2D::AllLayers,
         {"Hidden", "Item", "Shadow", "Ground"}},
        {"one layer", [] { Physics2D::drawOrderKey = nullptr; }, 1u << 2, {"Hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHarness h;
        ASSERT_TRUE(h.LoadSceneText(kStack));
        c.arrange();
        // The point (0.1, 0.1) is inside the Ground, the Item, the Shadow's circle around (0.2, 0)
        // and the Hidden box. The mask decides whether Hidden counts; Off and Asleep must stay out
        // under any mask.
        EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0.1f, 0.1f}, c.mask)), c.expected);
        // The zero-length ray of the tap detection is the same test; its first hit is the answer.
        auto hits = Physics2D::RaycastAll({0.1f, 0.1f}, {0, 0}, Physics2D::Infinity, c.mask);
        EXPECT_EQ(NamesOf(hits), c.expected);
        RaycastHit2D first = Physics2D::Raycast({0.1f, 0.1f}, {0, 0}, Physics2D::Infinity, c.mask);
        ASSERT_TRUE(first);
        EXPECT_EQ(first.collider->gameObject().name(), c.expected.front());
        // A ray without length hits where it starts, so the distance is exactly 0 and the point is
        // the origin passed in.
        EXPECT_EQ(first.distance, 0.0f);
        EXPECT_EQ(first.point, Vector2(0.1f, 0.1f));
    }
}

TEST(PointQuery, SeesChangesMadeSinceTheLastPhysicsStep) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kStack));
    // One step first, so that physics has placed the colliders once and a query using those old
    // places would give itself away.
    h.Step();
    SceneObject* item = h.scene().Find("Item");
    item->transform().setPosition({20, 0, -0.5f});
    // The moved Item keeps its depth of -0.5 and so comes after Far, which is at -5.
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({20, 0})), (Names{"Far", "Item"}));
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), (Names{"Shadow", "Ground"}));

    h.scene().Find("Off")->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The second argument lets Find return an inactive object; Asleep could not be reached without
    // it. At depth -3 it then comes before Off at -2.
    h.scene().Find("Asleep", true)->SetActive(true);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})),
              (Names{"Asleep", "Off", "Shadow", "Ground"}));
    item->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({20, 0})), (Names{"Far"}));
    EXPECT_EQ(Physics2D::OverlapPoint({50, 50}), nullptr);
}

namespace {

// Shapes turned, scaled, offset and mirrored.
const char* kShapes = R"({
  "objects": [
    { "name": "Diamond", "rotation": 45, "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] },
    { "name": "Ball", "position": [5, 0, 0], "scale": [2, 1, 1], "components": [
        { "type": "CircleCollider2D", "radius": 1 } ] },
    { "name": "Plank", "position": [0, 5, 0], "rotation": 90, "components": [
        { "type": "BoxCollider2D", "size": [2, 1], "offset": [1, 0] } ] },
    { "name": "Mirror", "position": [0, -5, 0], "scale": [-1, 1, 1], "components": [
        { "type": "BoxCollider2D", "size": [1, 1], "offset": [1, 0] } ] },
    { "name": "Copy", "active": false, "position": [-5, 0, -0.5], "scale": [0.5, 0.5, 1], "components": [
        { "type": "BoxCollider2D", "size": [2, 4], "offset": [2, 0] } ] }
  ]
})";

// The z of the centre is the object's depth, while the z extent must be exactly zero because the
// shapes are flat.
void ExpectBounds(const Collider2D& c, Vector3 centre, Vector3 extents) {
    const auto b = c.bounds();
    EXPECT_NEAR(b.center.x, centre.x, 1e-5f);
    EXPECT_NEAR(b.center.y, centre.y, 1e-5f);
    EXPECT_NEAR(b.center.z, centre.z, 1e-5f);
    EXPECT_NEAR(b.extents.x, extents.x, 1e-5f);
    EXPECT_NEAR(b.extents.y, extents.y, 1e-5f);
    EXPECT_EQ(b.extents.z, 0.0f);
}

}  // namespace

TEST(ShapeQuery, BoundsFollowOffsetRotationAndScale) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kShapes));
    // Passing true includes inactive objects, which the "Copy" lookup needs.
    auto collider = [&](const char* name) {
        return h.scene().Find(name, true)->GetComponent<Collider2D>();
    };
    // A square with half side 1 turned by 45 degrees reaches sqrt(2) along each axis.
    const float r2 = std::sqrt(2.0f);
    ExpectBounds(*collider("Diamond"), {0, 0, 0}, {r2, r2, 0});
    // A circle stays a circle under uneven scale: the larger factor counts, so scale (2, 1) makes
    // the radius 2 in both directions.
    ExpectBounds(*collider("Ball"), {5, 0, 0}, {2, 2, 0});
    // The quarter turn takes the offset (1, 0) to (0, 1), which puts the centre at y = 6, and
    // swaps the half sizes 1 and 0.5.
    ExpectBounds(*collider("Plank"), {0, 6, 0}, {0.5f, 1, 0});
    // The scale of -1 flips the offset to -1, but the extents stay positive.
    ExpectBounds(*collider("Mirror"), {-1, -5, 0}, {0.5f, 0.5f, 0});
    // A collider on an inactive object still has bounds (the drop test measures such a copy).
    ExpectBounds(*collider("Copy"), {-4, 0, -0.5f}, {0.5f, 1, 0});
}

TEST(ShapeQuery, OverlapsUseTheExactShapes) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kShapes));
    struct Case {
        const char* name;
        // Stored as a function so that the query runs inside the loop, under its case's trace. No
        // query changes the scene, so the cases can share one.
        std::function<std::vector<Collider2D*>()> query;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"area inside the diamond's bounds but outside its shape",
         [] {
             // The diamond holds points with |x| + |y| up to about 1.414. The corner (1.2, 1.2)
             // sums to 2.4 and is outside, though the bounds reach 1.414 on both axes.
             return Physics2D::OverlapAreaAll({1.2f, 1.2f}, {2, 2});
         },
         {}},
        {"area corners in any order",
         [] {
             return Physics2D::OverlapAreaAll({2, 2}, {0.5f, 0.5f});
         },
         {"Diamond"}},
        {"area covering two shapes",
         [] {
             return Physics2D::OverlapAreaAll({-1, -1}, {6, 1});
         },
         {"Diamond", "Ball"}},
        {"circle reaching a scaled circle",
         [] {
             // The Ball's edge is at 5 + 2 = 7 and this circle reaches back to 8.5 - 1.6 = 6.9;
             // from 8.7 it would stop at 7.1.
             return Physics2D::OverlapCircleAll({8.5f, 0}, 1.6f);
         },
         {"Ball"}},
        {"circle just short of it",
         [] {
             return Physics2D::OverlapCircleAll({8.7f, 0}, 1.6f);
         },
         {}},
        {"small box with its corner over the diamond's edge",
         [] {
             // The centre sums to 1.5 and is outside the diamond, but the corner (0.7, 0.7) sums
             // to 1.4, just under 1.414.
             return Physics2D::OverlapBoxAll({0.75f, 0.75f}, {0.1f, 0.1f}, 0);
         },
         {"Diamond"}},
        {"the same box turned keeps its corners off",
         [] {
             // Turned, the box faces the diamond with a flat side: 1.061 - 0.05 = 1.011 from the
             // origin, beyond the diamond's side at 1.
             return Physics2D::OverlapBoxAll({0.75f, 0.75f}, {0.1f, 0.1f}, 45);
         },
         {}},
        {"turned plank, offset along its own axis",
         [] {
             // The plank covers y 5 to 7 once its offset has turned with it.
             return Physics2D::OverlapPointAll({0, 6.9f});
         },
         {"Plank"}},
        {"mirrored offset",
         [] {
             return Physics2D::OverlapPointAll({-1.4f, -5});
         },
         {"Mirror"}},
        {"nothing where the mirror would be unmirrored",
         [] {
             // An offset that ignored the negative scale would put the box at x 0.5 to 1.5, right
             // over this point.
             return Physics2D::OverlapPointAll({1, -5});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NamesOf(c.query()), c.expected);
    }
}

TEST(RayQuery, HitsComeByDistanceAndStopAtTheGivenLength) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [
        { "name": "Start", "layer": 3, "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
        { "name": "Wall2", "position": [6, 0, 0], "components": [ { "type": "BoxCollider2D", "size": [1, 4] } ] },
        { "name": "Wall1", "position": [3, 0, 0], "components": [ { "type": "BoxCollider2D", "size": [1, 4] } ] },
        { "name": "Gate", "position": [4.5, 0, 0], "components": [
            { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true } ] },
        { "name": "Aside", "position": [3, 5, 0], "components": [ { "type": "BoxCollider2D" } ] }
      ]
    })"));
    // The direction has length 2, yet the distances below are in world units, so its length must
    // not scale them. Wall2 is created before Wall1, so the expected order comes from distance and
    // not from creation.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(NamesOf(hits), (Names{"Start", "Wall1", "Gate", "Wall2"}));
    // The ray begins inside Start, hence 0. The others are the near sides: 3 - 0.5, 4.5 - 0.5 and
    // 6 - 0.5.
    const float distances[] = {0.0f, 2.5f, 4.0f, 5.5f};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4f);
    // The normal points back towards where the ray came from.
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-5f);

    // A length of 3 reaches Wall1 at 2.5 but not the Gate at 4.
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 0}, {1, 0}, 3.0f)), (Names{"Start", "Wall1"}));
    // The mask leaves out layer 3; otherwise Start, which contains the origin, would be the first
    // hit.
    RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::Infinity, ~(1u << 3));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->gameObject().name(), "Wall1");
    EXPECT_EQ(first.fraction, 0.0f);  // no fraction along an endless ray
    RaycastHit2D limited = Physics2D::Raycast({0, 0}, {1, 0}, 5.0f, ~(1u << 3));
    // 2.5 of a length of 5 is half the way.
    EXPECT_NEAR(limited.fraction, 0.5f, 1e-5f);
    // A ray that meets nothing returns a hit that converts to false.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}, 10.0f, ~(1u << 3)));
}
