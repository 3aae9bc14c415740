/*
 * Checks the order in which behaviours are woken, enabled, started, updated and destroyed. The
 * scenes are built from short JSON texts with Recorder components that write their callbacks to
 * one shared journal, and the tests compare that journal with an exact list. Most steps clear the
 * journal first, so that a comparison covers only what happened since. The remaining tests cover
 * fixed steps, object lookup, copying and messages on the same fixture.
 */
#include <gtest/gtest.h>

#include "engine/serialize/Instantiate.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"
#include "tests/support/Recorder.h"

using engine::SceneObject;
using engine::testing::TestHarness;
using testsupport::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    // The journal is static and outlives each test, so entries of an earlier one would otherwise
    // appear in the next comparison.
    void SetUp() override { Recorder::journal().clear(); }
    std::vector<std::string>& journal() { return Recorder::journal(); }
    TestHarness h;
};

// Holds three root objects and one child, each in a different state: A and its child A1 are fully
// on, B is an inactive object, and C is an active object whose component is disabled.
const char* kTwoObjects = R"({
  "objects": [
    { "name": "A", "components": [ { "type": "Recorder" } ],
      "children": [ { "name": "A1", "components": [ { "type": "Recorder" } ] } ] },
    { "name": "B", "active": false, "components": [ { "type": "Recorder" } ] },
    { "name": "C", "components": [ { "type": "Recorder", "enabled": false } ] }
  ]
})";

}  // namespace

TEST_F(Lifecycle, SceneLoadRunsEveryCreationStepBeforeAnyFirstRun) {
    ASSERT_TRUE(h.LoadSceneText(kTwoObjects));
    // C is woken because its object is active, but it gets no OnEnable as its component is off. B
    // is inactive and does not appear at all. Start waits for the first frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A1.Awake",
                                                   "A1.OnEnable", "C.Awake"}));
    journal().clear();
    h.Step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Start", "A1.Start"}));
}

TEST_F(Lifecycle, ActivationCascadesThroughChildrenAndRespectsTheirOwnFlags) {
    ASSERT_TRUE(h.LoadSceneText(kTwoObjects));
    h.Step();
    SceneObject* a = h.scene().Find("/A");
    SceneObject* a1 = h.scene().Find("/A/A1");
    journal().clear();
    a->SetActive(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.OnDisable", "A1.OnDisable"}));
    // Switching off the parent makes A1 inactive in the hierarchy but leaves its own flag set,
    // which is what would bring it back together with A.
    EXPECT_FALSE(a1->activeInHierarchy());
    EXPECT_TRUE(a1->activeSelf());

    // A is already off, so this changes only A1's own flag. That flag then keeps A1 off when A
    // comes back.
    a1->SetActive(false);
    journal().clear();
    a->SetActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.OnEnable"}));  // A1 stays off by its own flag

    // First activation of an inactive object runs its creation step then; Start comes next frame.
    journal().clear();
    // The second argument includes inactive objects; without it B would not be found.
    h.scene().Find("B", true)->SetActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
    journal().clear();
    h.Step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.Start"}));
}

TEST_F(Lifecycle, DisabledBehaviourNeverStartsUntilEnabled) {
    ASSERT_TRUE(h.LoadSceneText(kTwoObjects));
    auto* c = h.scene().Find("C")->GetComponent<Recorder>();
    h.Step(3);
    EXPECT_EQ(c->updates, 0);
    EXPECT_FALSE(c->started());
    journal().clear();
    c->SetEnabled(true);
    h.Step();
    // OnEnable comes from the call itself, Start from the frame after it. That same frame also
    // runs the first Update, hence the count of 1.
    EXPECT_EQ(journal(), (std::vector<std::string>{"C.OnEnable", "C.Start"}));
    EXPECT_EQ(c->updates, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    ASSERT_TRUE(h.LoadSceneText(kTwoObjects));
    h.Step();
    SceneObject* a = h.scene().Find("/A");
    engine::Ref<SceneObject> ref(a);
    engine::Ref<Recorder> childRec(h.scene().Find("/A/A1")->GetComponent<Recorder>());
    journal().clear();
    // Destroy only marks the object. Its references stay valid and no callback runs until the next
    // frame ends, after which the raw pointer a must not be used.
    engine::Destroy(a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(journal().empty());
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRec);
    EXPECT_TRUE(ref == nullptr);
    // The whole tree is disabled before any part of it is destroyed, parent before child in both
    // rounds.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.OnDisable", "A1.OnDisable", "A.OnDestroy",
                                                   "A1.OnDestroy"}));
    EXPECT_EQ(h.scene().Find("A"), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    ASSERT_TRUE(h.LoadSceneText(kTwoObjects));
    h.Step();
    SceneObject* a = h.scene().Find("/A");
    engine::Ref<Recorder> rec(a->GetComponent<Recorder>());
    engine::Destroy(rec.get());
    h.Step();
    EXPECT_FALSE(rec);
    EXPECT_NE(h.scene().Find("/A"), nullptr);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

namespace {
// Instantiates a copy of its target during its frame step.
class Spawner : public engine::Behaviour {
  public:
    engine::Ref<SceneObject> original;
    engine::Ref<SceneObject> spawned;
    void Update() override {
        // The reference to the copy doubles as the guard: once it is set, later frames make no
        // more copies.
        if (!spawned && original) spawned = engine::Instantiate(*original);
    }
};
}  // namespace

TEST_F(Lifecycle, InstantiateInsideAFrameStepAwakesAtOnceAndStartsNextFrame) {
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
        { "name": "Template", "components": [ { "type": "Recorder", "number": 7,
            "target": "./Child", "partner": "/Other" } ],
          "children": [ { "name": "Child" } ] },
        { "name": "Other", "components": [ { "type": "Recorder" } ] } ] })"));
    h.Step();
    auto* spawner = h.scene().Find("Other")->AddComponent<Spawner>();
    spawner->original = h.scene().Find("Template");
    journal().clear();
    h.Step();  // the spawner starts, then copies during its first frame step
    ASSERT_TRUE(spawner->spawned);
    // The copy keeps the name of its original, so these lines come from the copy. The original was
    // woken at load time, before the journal was cleared.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Template.Awake", "Template.OnEnable"}));
    auto* copy = spawner->spawned->GetComponent<Recorder>();
    EXPECT_EQ(copy->number, 7);
    // An inner reference lands on the copy's child, an outer one stays.
    EXPECT_EQ(copy->target.get(), &spawner->spawned->transform().Find("Child")->gameObject());
    EXPECT_EQ(copy->partner.get(), h.scene().Find("Other")->GetComponent<Recorder>());
    // The copy was made in the middle of a frame and must not be updated in it. Its Start and
    // first Update both come in the next one.
    EXPECT_EQ(copy->updates, 0);
    journal().clear();
    h.Step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Template.Start"}));
    EXPECT_EQ(copy->updates, 1);
}

TEST_F(Lifecycle, FrameOrderIsCreationOrderAndLateUpdateFollowsUpdate) {
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
        { "name": "First", "components": [ { "type": "Recorder", "recordFrames": true } ] },
        { "name": "Second", "components": [ { "type": "Recorder", "recordFrames": true } ] } ] })"));
    h.Step();
    journal().clear();
    // Re-enabling the first must not move it behind the second.
    auto* first = h.scene().Find("First")->GetComponent<Recorder>();
    // Switching off and on again could put the component at the end of an update list. The
    // expected order shows that it keeps its place.
    first->SetEnabled(false);
    first->SetEnabled(true);
    journal().clear();
    h.Step();
    // All Update calls come before the first LateUpdate, so LateUpdate can rely on every object
    // having moved already.
    EXPECT_EQ(journal(), (std::vector<std::string>{"First.Update", "Second.Update",
                                                   "First.LateUpdate", "Second.LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsAccumulateFrameTimeAndFrameTimeIsCapped) {
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "R", "components": [ { "type": "Recorder" } ] } ] })"));
    auto* r = h.scene().Find("R")->GetComponent<Recorder>();
    struct Case {
        float dt;
        int frames;
        int expectedFixed;
    };
    // 1/60 s frames: 3 fixed steps every 5 frames (0.0833 s); a 1 s stall counts as 0.333 s.
    for (Case c : {Case{1.0f / 60.0f, 60, 50}, Case{0.01f, 10, 5}, Case{1.0f, 1, 16}}) {
        // The counts fit fixed steps of 0.02 s: 60 frames of 1/60 s make 1 s and 50 steps, ten of
        // 0.01 s make 0.1 s and 5 steps, and a stall capped at 0.333 s gives 16.
        r->fixedSteps = 0;
        double before = engine::Time::timeAsDouble();
        for (int i = 0; i < c.frames; ++i) h.engine().Step(c.dt);
        // The tolerance of one step is needed because time left over from one case carries into
        // the next, and because adding up float frame times is not exact.
        EXPECT_NEAR(r->fixedSteps, c.expectedFixed, 1) << "dt " << c.dt;
        if (c.dt > 0.5f) {
            EXPECT_NEAR(engine::Time::timeAsDouble() - before, 0.333, 1e-6);
        }
    }
}

TEST_F(Lifecycle, FindByPathTagAndTypeIncludesInactiveOnlyWhenAsked) {
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
        { "name": "Root", "children": [
            { "name": "Hidden", "active": false, "tag": "Player", "components": [ { "type": "Recorder" } ] },
            { "name": "Shown", "tag": "Player" } ] } ] })"));
    auto& s = h.scene();
    EXPECT_EQ(s.Find("/Root/Hidden"), nullptr);
    EXPECT_NE(s.Find("/Root/Hidden", true), nullptr);
    // Both children carry the tag and Hidden comes first, so this passes only if the inactive one
    // is skipped.
    EXPECT_EQ(s.FindWithTag("Player")->name(), "Shown");
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<Recorder>(true), nullptr);
    SceneObject* root = s.Find("Root");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    // The upward search begins at the object itself, so Hidden finds its own component rather than
    // looking only at Root.
    EXPECT_EQ(
        s.Find("/Root/Hidden", true)->GetComponentInParent<Recorder>(true)->gameObject().name(),
        "Hidden");
}

TEST_F(Lifecycle, SendMessageCallsRegisteredOperations) {
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "R", "components": [ { "type": "Recorder" } ] } ] })"));
    journal().clear();
    EXPECT_TRUE(h.scene().Find("R")->SendMessage("Ping"));
    // An unregistered name returns false and leaves nothing in the journal, so a caller can tell
    // whether anyone handled the message.
    EXPECT_FALSE(h.scene().Find("R")->SendMessage("Nope"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"R.Ping"}));
}
