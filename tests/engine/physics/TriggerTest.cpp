/*
 * Checks when trigger hooks fire, on which side and in what order, by comparing the probes' shared
 * journal with an expected list of lines. Most situations sit in a table: each one arranges a
 * fresh pad and item, runs a step to settle, clears the journal, acts, steps again and compares.
 * Separate tests cover a longer pick-up and put-down, ordering among several triggers, a collider
 * on a child of a body, and turned or scaled shapes. Changes to colliders show up in the journal
 * only once a physics step has run, so every check follows a Step or confirms the silence before
 * it.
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
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector3;
using engine::testing::TestHarness;
using physicstest::TriggerProbe;
using Journal = std::vector<std::string>;

namespace {

// One frame has to equal one physics step, because the expected journals count steps: two frames
// of overlap must give exactly two rounds of Stay.
TestHarness::Options OneFixedStepPerFrame() {
    TestHarness::Options o;
    o.dt = 0.02f;
    return o;
}

// A trigger area on layer 10 and a solid item on layer 14, each with a probe. The item starts
// far outside the area.
const char* kPadAndItem = R"({
  "objects": [
    { "name": "Pad", "layer": 10, "components": [
        { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true },
        { "type": "TriggerProbe", "recordStays": false } ] },
    { "name": "Item", "layer": 14, "position": [5, 0, 0], "components": [
        { "type": "BoxCollider2D", "size": [1, 1] },
        { "type": "TriggerProbe", "recordStays": false } ] }
  ]
})";

// A loaded scene with shortcuts to its two objects. The pad covers x -1 to 1 and the item is 1
// wide, so they overlap while the item's centre is within 1.5 of the pad's; at its starting x of 5
// there is a gap of 3.5.
struct PadAndItem {
    TestHarness h{OneFixedStepPerFrame()};

    PadAndItem() {
        // The journal is static and outlives each scene, so lines from an earlier fixture would
        // otherwise leak into this one.
        TriggerProbe::journal().clear();
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(h.LoadSceneText(kPadAndItem));
    }
    // The `true` makes inactive objects findable too; the case that reactivates the item looks it
    // up while it is inactive.
    SceneObject& pad() { return *h.scene().Find("Pad", true); }
    SceneObject& item() { return *h.scene().Find("Item", true); }
    BoxCollider2D& padCollider() { return *pad().GetComponent<BoxCollider2D>(); }
    BoxCollider2D& itemCollider() { return *item().GetComponent<BoxCollider2D>(); }
    TriggerProbe& padProbe() { return *pad().GetComponent<TriggerProbe>(); }
    void putItem(float x) { item().transform().setPosition({x, 0, 0}); }
    // The scene text turns Stay lines off for both probes, so that most cases see only Enter and
    // Exit; a case that wants them calls this.
    void recordStays() {
        padProbe().recordStays = true;
        item().GetComponent<TriggerProbe>()->recordStays = true;
    }
};

// The pad's line comes first in both lists, matching the order of the objects in the scene text.
const Journal kEnter{"Pad.Enter(Item)", "Item.Enter(Pad)"};
const Journal kExit{"Pad.Exit(Item)", "Item.Exit(Pad)"};

// Takes `a` by value, so `kExit + kEnter` extends a copy and leaves the shared constants as they
// were.
Journal operator+(Journal a, const Journal& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct TriggerCase {
    const char* name;
    std::function<void(PadAndItem&)> arrange;  // before the step that settles the scene
    std::function<void(PadAndItem&)> act;      // then this, and `steps` frames
    Journal expected;
    // Last and with a default, so that a case can leave it out. The case whose hook disables the
    // item needs 2: the first step gives both Enter lines, although the pad's hook has already
    // switched the item's collider off, and the second gives both Exit lines.
    int steps = 1;
};

const std::vector<TriggerCase>& Cases() {
    // Built on the first call, from a running test, when kEnter and kExit have already been
    // initialised; the entries copy their contents.
    static const std::vector<TriggerCase> cases = {
        {"enabling a collider inside the area enters",
         [](PadAndItem& f) {
             f.putItem(0);
             // The item is already in place but off during the settling step, so enabling it is
             // the only thing that can cause the Enter.
             f.itemCollider().SetEnabled(false);
         },
         [](PadAndItem& f) { f.itemCollider().SetEnabled(true); }, kEnter},
        {"disabling a collider inside exits on both sides", [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { f.itemCollider().SetEnabled(false); }, kExit},
        {"disabling the trigger itself exits on both sides", [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { f.padCollider().SetEnabled(false); }, kExit},
        {"deactivating the item: only the active side hears",
         [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { f.item().SetActive(false); },
         {"Pad.Exit(Item)"}},
        {"deactivating the area: only the item hears",
         [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { f.pad().SetActive(false); },
         {"Item.Exit(Pad)"}},
        {"destroying the item exits for the area",
         [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { f.h.scene().Destroy(&f.item()); },
         {"Pad.Exit(Item)"}},
        {"reactivating inside enters again",
         [](PadAndItem& f) {
             // Placed and deactivated before the settling step, so the pair first meets when the
             // item becomes active.
             f.putItem(0);
             f.item().SetActive(false);
         },
         [](PadAndItem& f) { f.item().SetActive(true); }, kEnter},
        {"stay every step while overlapping",
         [](PadAndItem& f) {
             // The Enter pair falls in the settling step and is cleared; the two steps after it
             // give one Stay per side each, four lines in all.
             f.putItem(0);
             f.recordStays();
         },
         [](PadAndItem&) {},
         {"Pad.Stay(Item)", "Item.Stay(Pad)", "Pad.Stay(Item)", "Item.Stay(Pad)"},
         2},
        {"teleporting in enters", [](PadAndItem&) {}, [](PadAndItem& f) { f.putItem(0.5f); },
         kEnter},
        {"teleporting out exits", [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { f.putItem(5); }, kExit},
        {"touching edges count as overlapping", [](PadAndItem&) {},
         [](PadAndItem& f) { f.putItem(1.5f); }, kEnter},
        {"in and out between two steps leaves no trace",
         [](PadAndItem&) {},
         [](PadAndItem& f) {
             // Only the position at the time of the step counts: the item ends at -5, so the visit
             // to 0 is never seen.
             f.putItem(0);
             f.putItem(-5);
         },
         {}},
        {"off and on again in one frame: exit, then enter", [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) {
             // Unlike a move there and back, switching the collider off and on is remembered
             // although the end state is the same, and a single step delivers both the exit and
             // the enter.
             f.itemCollider().SetEnabled(false);
             f.itemCollider().SetEnabled(true);
         },
         kExit + kEnter},
        {"an ignored pair never enters",
         [](PadAndItem&) {},
         [](PadAndItem& f) {
             // The pair is named pad first here and item first in the next case; either order must
             // work.
             Physics2D::IgnoreCollision(f.padCollider(), f.itemCollider());
             f.putItem(0);
         },
         {}},
        {"ignoring a pair while inside ends it", [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { Physics2D::IgnoreCollision(f.itemCollider(), f.padCollider()); },
         kExit},
        {"ignored layers never enter",
         [](PadAndItem&) {},
         [](PadAndItem& f) {
             // These are the layers of the pad and the item in the scene text.
             Physics2D::IgnoreLayerCollision(10, 14);
             f.putItem(0);
         },
         {}},
        {"allowing the layers again while inside enters",
         [](PadAndItem& f) {
             // Ignored as (14, 10) but allowed again as (10, 14), so the setting has to be
             // symmetric.
             Physics2D::IgnoreLayerCollision(14, 10);
             f.putItem(0);
         },
         [](PadAndItem&) { Physics2D::IgnoreLayerCollision(10, 14, false); }, kEnter},
        {"moving to an ignored layer while inside exits",
         [](PadAndItem& f) {
             // The item is still on layer 14 here, so it enters during the settling step; only the
             // later change to layer 3 brings the rule into play.
             Physics2D::IgnoreLayerCollision(10, 3);
             f.putItem(0);
         },
         [](PadAndItem& f) { f.item().setLayer(3); }, kExit},
        {"a kinematic body enters a static trigger",
         [](PadAndItem& f) {
             f.item().AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
         },
         [](PadAndItem& f) { f.putItem(0); }, kEnter},
        {"a kinematic trigger meets a static collider",
         [](PadAndItem& f) {
             // The roles are swapped: the pad gets the body and travels to the item, which stays
             // at x 5 without one.
             f.pad().AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
         },
         [](PadAndItem& f) {
             f.pad().transform().setPosition({5, 0, 0});
         },
         kEnter},
        {"a body that is not simulated leaves the area",
         [](PadAndItem& f) {
             // The collider itself stays enabled in this case; clearing `simulated` on its body is
             // enough to end the overlap.
             f.putItem(0);
             f.item().AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
         },
         [](PadAndItem& f) { f.item().GetComponent<Rigidbody2D>()->simulated = false; }, kExit},
        {"two solids never trigger",
         [](PadAndItem& f) { f.padCollider().isTrigger = false; },
         [](PadAndItem& f) { f.putItem(0); },
         {}},
        {"two triggers meet once", [](PadAndItem& f) { f.itemCollider().isTrigger = true; },
         [](PadAndItem& f) { f.putItem(0); }, kEnter},
        {"turning the area solid while inside exits", [](PadAndItem& f) { f.putItem(0); },
         [](PadAndItem& f) { f.padCollider().isTrigger = false; }, kExit},
        {"disabled behaviours still hear", [](PadAndItem& f) { f.padProbe().SetEnabled(false); },
         [](PadAndItem& f) { f.putItem(0); }, kEnter},
        {"a hook that switches the item off: exit at the next step",
         [](PadAndItem& f) { f.padProbe().disableOtherOnEnter = true; },
         [](PadAndItem& f) { f.putItem(0); }, kEnter + kExit, 2},
    };
    return cases;
}

}  // namespace

TEST(Triggers, TableOfCases) {
    for (const TriggerCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so objects that one case destroys, disables or moves are
        // whole again for the next.
        PadAndItem f;
        c.arrange(f);
        // Lets the arranged state take effect first. Its events are then cleared, which leaves
        // only those caused by `act`.
        f.h.Step();
        TriggerProbe::journal().clear();
        c.act(f);
        f.h.Step(c.steps);
        EXPECT_EQ(TriggerProbe::journal(), c.expected);
        // Nothing more is owed afterwards.
        TriggerProbe::journal().clear();
        // An item still inside would go on writing Stay lines, so they are turned off; whatever
        // then appears in the two extra steps is a repeated or late Enter or Exit.
        for (auto* probe : f.h.scene().FindObjectsOfType<TriggerProbe>(true))
            probe->recordStays = false;
        f.h.Step(2);
        EXPECT_EQ(TriggerProbe::journal(), Journal{});
    }
}

TEST(Triggers, ItemSwitchedOffAndOnInsideAPadlockIsHeardAtTheNextPhysicsStep) {
    PadAndItem f;
    f.putItem(0);
    f.h.Step();
    EXPECT_EQ(TriggerProbe::journal(), kEnter);
    TriggerProbe::journal().clear();

    // Picked up: the collider goes off; the padlock hears it during the next physics step.
    f.itemCollider().SetEnabled(false);
    // Disabling must not call the hooks on the spot; they wait for the step.
    EXPECT_TRUE(TriggerProbe::journal().empty());
    f.h.Step();
    EXPECT_EQ(TriggerProbe::journal(), kExit);
    TriggerProbe::journal().clear();

    // Carried for a while, then put down at another spot inside the padlock.
    f.h.Step(5);
    // At -0.4 the item spans -0.9 to 0.1, fully inside the pad's -1 to 1.
    f.putItem(-0.4f);
    f.itemCollider().SetEnabled(true);
    EXPECT_TRUE(TriggerProbe::journal().empty());
    f.h.Step();
    EXPECT_EQ(TriggerProbe::journal(), kEnter);
}

// A covers x -1 to 1 and B covers 2 to 4, so the two triggers never meet each other. C's box
// reaches 0.8 to either side of its centre, and moving it alone decides which pairs exist.
TEST(Triggers, EventsComeInCreationOrderWithExitsFirst) {
    TestHarness h{OneFixedStepPerFrame()};
    TriggerProbe::journal().clear();
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [
        { "name": "A", "components": [
            { "type": "CircleCollider2D", "radius": 1, "isTrigger": true },
            { "type": "TriggerProbe", "recordStays": false } ] },
        { "name": "B", "position": [3, 0, 0], "components": [
            { "type": "CircleCollider2D", "radius": 1, "isTrigger": true },
            { "type": "TriggerProbe", "recordStays": false } ] },
        { "name": "C", "position": [3, 0, 0], "components": [
            { "type": "TriggerProbe", "recordStays": false },
            { "type": "BoxCollider2D", "size": [1.6, 0.5] } ] }
      ]
    })"));
    h.Step();
    // C lists its probe before its collider, which makes no difference: the trigger's side is
    // still told first.
    EXPECT_EQ(TriggerProbe::journal(), (Journal{"B.Enter(C)", "C.Enter(B)"}));
    TriggerProbe::journal().clear();

    // From B into A in one step: B's exit comes before A's enter although A is older.
    h.scene().Find("C")->transform().setPosition({0, 0, 0});
    h.Step();
    EXPECT_EQ(TriggerProbe::journal(),
              (Journal{"B.Exit(C)", "C.Exit(B)", "A.Enter(C)", "C.Enter(A)"}));
    TriggerProbe::journal().clear();

    // Into both at once: the older trigger's pair first.
    h.scene().Find("C")->transform().setPosition({1.5f, 0, 0});
    h.Step();
    // At 1.5 the box spans 0.7 to 2.3. It still touches A, which it was already in, so only the
    // pair with B is new.
    EXPECT_EQ(TriggerProbe::journal(), (Journal{"B.Enter(C)", "C.Enter(B)"}));
    TriggerProbe::journal().clear();
    h.scene().Find("C")->transform().setPosition({-5, 0, 0});
    h.Step();
    EXPECT_EQ(TriggerProbe::journal(),
              (Journal{"A.Exit(C)", "C.Exit(A)", "B.Exit(C)", "C.Exit(B)"}));
}

// Hero has the body but no collider, and Feet has the collider but no body of its own. Each hears
// the Enter once, the collider's object first. Door has no probe and so writes nothing.
TEST(Triggers, ChildColliderOfABodyAlsoReachesTheBodysObject) {
    TestHarness h{OneFixedStepPerFrame()};
    TriggerProbe::journal().clear();
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [
        { "name": "Door", "components": [
            { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true } ] },
        { "name": "Hero", "position": [4, 0, 0], "components": [
            { "type": "Rigidbody2D", "bodyType": "Kinematic" },
            { "type": "TriggerProbe", "recordStays": false } ],
          "children": [ { "name": "Feet", "components": [
            { "type": "CircleCollider2D", "radius": 0.25 },
            { "type": "TriggerProbe", "recordStays": false } ] } ] }
      ]
    })"));
    // Hero is still 4 units away here. The journal is not cleared afterwards, so the final check
    // also proves this step silent.
    h.Step();
    h.scene().Find("Hero")->transform().setPosition({0, 0, 0});
    h.Step();
    EXPECT_EQ(TriggerProbe::journal(), (Journal{"Feet.Enter(Door)", "Hero.Enter(Door)"}));
}

TEST(Triggers, RotatedAndScaledAreasUseTheirExactShape) {
    PadAndItem f;
    // A 2 x 2 area turned 45 degrees reaches 1.41 along the axes but not into its bounds' corners.
    f.pad().transform().setLocalEulerAngles({0, 0, 45});
    f.item().transform().setLocalScale({0.2f, 0.2f, 1});
    // The item, scaled to 0.2 wide, has its nearest corner at (1, 1). That is inside the bounds of
    // 1.41 but outside the turned square, whose edge runs where x + y is 1.41.
    f.item().transform().setPosition({1.1f, 1.1f, 0});
    f.h.Step();
    EXPECT_EQ(TriggerProbe::journal(), Journal{});
    // Now it spans x 1.2 to 1.4 and reaches the tip at 1.41.
    f.item().transform().setPosition({1.3f, 0, 0});
    f.h.Step();
    EXPECT_EQ(TriggerProbe::journal(), kEnter);
    TriggerProbe::journal().clear();
    // Shrinking the area pulls it away from the item.
    f.pad().transform().setLocalScale({0.5f, 0.5f, 1});
    // At half scale the tip is at 0.71, well short of the item's near edge at 1.2.
    f.h.Step();
    EXPECT_EQ(TriggerProbe::journal(), kExit);
}
