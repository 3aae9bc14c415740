/*
 * Checks how a Rigidbody2D falls, rests, is pushed, frozen, teleported and taken out of the
 * simulation. Scenes come from JSON text, mostly the crate above the ground, and run in a harness
 * whose frame is one physics step of 0.02 s. The expected numbers are therefore worked out from
 * step counts: h.Step(50) is one second. Tests change the body or transform between steps and then
 * compare the transform, the body or the trigger journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestHarness.h"
#include "tests/engine/physics/TriggerProbe.h"

using engine::BoxCollider2D;
using engine::ForceMode2D;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestHarness;
using physicstest::TriggerProbe;

namespace {

// With the frame as long as the physics step, a force added before each Step() acts in exactly one
// physics step. Another dt would upset the sums below.
TestHarness::Options OneFixedStepPerFrame() {
    TestHarness::Options o;
    o.dt = 0.02f;
    return o;
}

// A crate above solid ground (a collider without a body); the ground's top is at y = 0.5.
const char* kCrateAndGround = R"({
  "objects": [
    { "name": "Ground", "layer": 11, "components": [ { "type": "BoxCollider2D", "size": [10, 1] } ] },
    { "name": "Crate", "layer": 4, "position": [0, 3, -0.5], "components": [
        { "type": "BoxCollider2D", "size": [1, 1] },
        { "type": "Rigidbody2D" } ] }
  ]
})";

// The accessors look the objects up anew and dereference the result at once, so they need a loaded
// scene. The constructor uses EXPECT_TRUE because a fatal ASSERT returns from its function, which
// a constructor does not allow.
struct CrateAndGround {
    TestHarness h{OneFixedStepPerFrame()};
    CrateAndGround() { EXPECT_TRUE(h.LoadSceneText(kCrateAndGround)); }
    SceneObject& crate() { return *h.scene().Find("Crate"); }
    SceneObject& ground() { return *h.scene().Find("Ground"); }
    Rigidbody2D& body() { return *crate().GetComponent<Rigidbody2D>(); }
    Vector3 where() { return crate().transform().position(); }
    float angle() { return crate().transform().eulerAngles().z; }
};

}  // namespace

TEST(Bodies, DynamicBodyRestsOnSolidColliderUnlessTheyAreKeptApart) {
    struct Case {
        const char* name;
        std::function<void(CrateAndGround&)> arrange;
        bool rests;
    };
    const std::vector<Case> cases = {
        {"solid ground holds it", [](CrateAndGround&) {}, true},
        {"an ignored pair falls through",
         [](CrateAndGround& f) {
             Physics2D::IgnoreCollision(*f.crate().GetComponent<BoxCollider2D>(),
                                        *f.ground().GetComponent<BoxCollider2D>());
         },
         false},
        {"ignored layers fall through",
         [](CrateAndGround&) { Physics2D::IgnoreLayerCollision(4, 11); }, false},
        {"a trigger holds nothing",
         [](CrateAndGround& f) { f.ground().GetComponent<BoxCollider2D>()->isTrigger = true; },
         false},
        {"a disabled ground holds nothing",
         [](CrateAndGround& f) { f.ground().GetComponent<BoxCollider2D>()->SetEnabled(false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, so a crate that fell or a ground that was switched off does not
        // carry over; arrange needs the objects, so it runs after loading.
        CrateAndGround f;
        c.arrange(f);
        f.h.Advance(2.0f);
        if (c.rests) {
            // The ground's top at 0.5 plus half the crate's height gives 1.0.
            EXPECT_NEAR(f.where().y, 1.0f, 0.03f);
            EXPECT_NEAR(f.where().x, 0.0f, 1e-4f);
            EXPECT_NEAR(f.body().velocity().y, 0.0f, 0.05f);
        } else {
            // Two seconds of free fall at 9.81 are about 19.6 units, from 3 to below -16, so the
            // limit leaves ample room.
            EXPECT_LT(f.where().y, -5.0f);
        }
        EXPECT_EQ(f.where().z, -0.5f);  // depth is the transform's own
    }
}

TEST(Bodies, CollidersOfOneBodyDoNotPushEachOther) {
    TestHarness h{OneFixedStepPerFrame()};
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [
        { "name": "Ground", "components": [ { "type": "BoxCollider2D", "size": [10, 1] } ] },
        { "name": "Cart", "position": [0, 3, 0], "components": [
            { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Rigidbody2D" } ],
          "children": [ { "name": "Wheel", "position": [0, -0.75, 0], "components": [
            { "type": "CircleCollider2D", "radius": 0.5 } ] } ] }
      ]
    })"));
    // The wheel has no Rigidbody2D of its own, so its circle belongs to the cart's body. The
    // circle's top is 0.25 below the cart's centre and the box's bottom 0.5 below, so the two
    // overlap from the start; pushing each other would spoil the resting height or shift x.
    h.Advance(2.0f);
    // The wheel reaches 1.25 below the cart's centre and overlaps the cart's box without a fight.
    EXPECT_NEAR(h.scene().Find("Cart")->transform().position().y, 0.5f + 1.25f, 0.03f);
    EXPECT_NEAR(h.scene().Find("Cart")->transform().position().x, 0.0f, 1e-3f);
}

TEST(Bodies, ForcesLastOneStepAndImpulsesActAtOnce) {
    CrateAndGround f;
    f.body().gravityScale = 0;
    f.body().mass = 2;
    for (int i = 0; i < 50; ++i) {
        // Added again in each round because a force is used up by the next step.
        f.body().AddForce({4, 0});
        f.h.Step();
    }
    // a = F / m = 2 for 1 s; the position integrates the velocity of each step.
    EXPECT_NEAR(f.body().velocity().x, 2.0f, 1e-4f);
    // After step k the velocity is 0.04 k and the position gains 0.02 of that: 0.0008 * 1275 =
    // 1.02, slightly more than the 1.0 of the continuous formula because the velocity is updated
    // first.
    EXPECT_NEAR(f.where().x, 2.0f * 0.02f * 0.02f * (50.0f * 51.0f / 2.0f), 1e-3f);
    EXPECT_NEAR(f.where().y, 3.0f, 1e-5f);

    f.h.Step(10);  // no more force: constant velocity
    EXPECT_NEAR(f.body().velocity().x, 2.0f, 1e-4f);

    f.body().AddForce({0, 3}, ForceMode2D::Impulse);
    // 3 / 2 = 1.5, read before any step: an impulse changes the velocity inside the call.
    EXPECT_NEAR(f.body().velocity().y, 1.5f, 1e-5f);

    f.body().bodyType = RigidbodyType2D::Kinematic;
    f.h.Step();
    const Vector2 before = f.body().velocity();
    f.body().AddForce({100, 100});
    f.body().AddForce({100, 100}, ForceMode2D::Impulse);
    f.h.Step();
    EXPECT_EQ(f.body().velocity(), before);  // kinematic bodies take no forces
}

TEST(Bodies, FrozenMotionsStayExactlyWhereTheyWere) {
    struct Case {
        const char* name;
        RigidbodyConstraints2D constraints;
        bool xMoves, yMoves, turns;
    };
    const std::vector<Case> cases = {
        {"free", RigidbodyConstraints2D::None, true, true, true},
        {"freeze x", RigidbodyConstraints2D::FreezePositionX, false, true, true},
        {"freeze y (the sliding tilt item)",
         RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation, true,
         false, false},
        {"freeze rotation", RigidbodyConstraints2D::FreezeRotation, true, true, false},
        {"freeze position", RigidbodyConstraints2D::FreezePosition, false, false, true},
        {"freeze all", RigidbodyConstraints2D::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrateAndGround f;
        // Without the ground nothing but the constraints can stop the fall.
        f.ground().SetActive(false);
        f.body().constraints = c.constraints;
        for (int i = 0; i < 25; ++i) {
            f.body().AddForce({5, 5});  // against gravity 9.81: falls slower
            f.body().AddTorque(1);
            f.h.Step();
        }
        const Vector3 p = f.where();
        if (c.xMoves) {
            EXPECT_GT(p.x, 0.2f);
        } else {
            // Compared exactly, not within a tolerance: a frozen axis must not drift at all, and
            // its velocity must stay zero so that no speed is stored up for when it is released.
            EXPECT_EQ(p.x, 0.0f);
            EXPECT_EQ(f.body().velocity().x, 0.0f);
        }
        if (c.yMoves) {
            EXPECT_LT(p.y, 2.8f);
        } else {
            EXPECT_EQ(p.y, 3.0f);
            EXPECT_EQ(f.body().velocity().y, 0.0f);
        }
        if (c.turns) {
            EXPECT_GT(f.angle(), 10.0f);
        } else {
            EXPECT_EQ(f.angle(), 0.0f);
        }
    }
}

TEST(Bodies, FreezingAtRunTimeStopsTheBodyWhereItIs) {
    CrateAndGround f;
    f.ground().SetActive(false);
    f.body().setVelocity({2, 0});
    f.h.Step(10);
    // As the tilt input does when it is switched off: stop and freeze every motion.
    f.body().setVelocity({0, 0});
    f.body().constraints = RigidbodyConstraints2D::FreezeAll;
    // The pose to compare with is read after one frozen step, and the 20 steps that follow must
    // not change it by a single bit.
    f.h.Step();
    const Vector3 held = f.where();
    f.h.Step(20);
    EXPECT_EQ(f.where(), held);
    // Unfrozen again, gravity takes it.
    f.body().constraints = RigidbodyConstraints2D::None;
    f.h.Step(20);
    EXPECT_LT(f.where().y, held.y - 0.1f);
    // x stays put because the sideways speed of 2 was set to zero before freezing; gravity adds
    // nothing along x.
    EXPECT_EQ(f.where().x, held.x);
}

TEST(Bodies, MovingTheTransformTeleportsTheBody) {
    CrateAndGround f;
    f.body().gravityScale = 0;
    f.body().setVelocity({1, 0});
    f.h.Step(5);
    f.crate().transform().setPosition({-20, 7, -0.5f});
    // A teleport changes the place, not the motion: the velocity is kept, and the next step adds 1
    // * 0.02 to the new x.
    EXPECT_EQ(f.body().velocity(), Vector2(1, 0));
    f.h.Step();
    EXPECT_NEAR(f.where().x, -20.0f + 0.02f, 1e-5f);
    EXPECT_NEAR(f.where().y, 7.0f, 1e-5f);
    EXPECT_NEAR(f.body().position().x, -20.0f + 0.02f, 1e-5f);

    // A turn set from code is taken too, and the simulation carries on from it.
    f.body().setVelocity({0, 0});
    // Without drag the 90 degrees per second hold for the full second of 50 steps, so the turn set
    // to 30 ends at 120.
    f.body().angularDrag = 0;
    f.body().setAngularVelocity(90);
    f.crate().transform().setLocalEulerAngles({0, 0, 30});
    f.h.Step(50);
    EXPECT_NEAR(f.angle(), 120.0f, 0.05f);
    EXPECT_NEAR(f.body().rotation(), 120.0f, 0.05f);
}

TEST(Bodies, KinematicBodiesMoveByTheirVelocityOnly) {
    CrateAndGround f;
    f.body().bodyType = RigidbodyType2D::Kinematic;
    f.crate().transform().setPosition({0, 0.5f, 0});  // overlapping the ground: no contact
    f.body().setVelocity({1, 0});
    // One second at speed 1 gives x = 1. The unchanged y shows that neither gravity nor the
    // overlap with the ground moves a kinematic body.
    f.h.Step(50);
    EXPECT_NEAR(f.where().x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.where().y, 0.5f, 1e-6f);
}

TEST(Bodies, UnsimulatedBodyStandsStillAndIsNotFound) {
    CrateAndGround f;
    f.body().simulated = false;
    f.h.Step(20);
    EXPECT_EQ(f.where().y, 3.0f);
    // The crate still stands at (0, 3), so the flag alone hides its collider from the query.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
    f.body().simulated = true;
    // Found again at once, with no step between the change and the query.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), f.crate().GetComponent<BoxCollider2D>());
    f.h.Step(20);
    EXPECT_LT(f.where().y, 2.9f);
}

TEST(Bodies, FallingBodyEntersATriggerBelowIt) {
    TestHarness h{OneFixedStepPerFrame()};
    // The journal is static and outlives a test, so entries left by earlier tests have to go
    // before this scene runs.
    TriggerProbe::journal().clear();
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [
        { "name": "Well", "components": [
            { "type": "BoxCollider2D", "size": [2, 1], "isTrigger": true },
            { "type": "TriggerProbe", "recordStays": false } ] },
        { "name": "Bucket", "position": [0, 3, 0], "components": [
            { "type": "CircleCollider2D", "radius": 0.25 }, { "type": "Rigidbody2D" } ] }
      ]
    })"));
    // In 0.4 s the bucket falls about 0.8, which leaves its underside near 1.9, well above the
    // trigger's top at 0.5.
    h.Step(20);
    EXPECT_TRUE(TriggerProbe::journal().empty());
    // The bucket touches the trigger after falling 2.25 and leaves it after 3.75, about 0.87 s
    // from the start. The 1.4 s run so far covers both, and with stays not recorded just one Enter
    // and one Exit are left.
    h.Advance(1.0f);
    EXPECT_EQ(TriggerProbe::journal(),
              (std::vector<std::string>{"Well.Enter(Bucket)", "Well.Exit(Bucket)"}));
}
