/*
 * Drives an Animator through a small two-layer controller and checks its states, timing, triggers,
 * events and sprite frames. The fixture writes the controller and its pictures into a temporary
 * content folder, starts a harness on that folder and loads a scene with one animated object.
 * Tests then set parameters and step the harness, because a parameter change moves the state
 * machine only during a step, while Play and Rebind act at once. Clip events are read back from
 * the Recorder's static journal, which is emptied before each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHarness.h"
#include "tests/support/Recorder.h"

namespace fs = std::filesystem;
using engine::Animator;
using engine::testing::TestHarness;

namespace {

// A padlock-and-walker controller: every kind of condition, exit times, an any-state
// transition, a second layer, frames and an event.
const char* kHero = R"({
  "parameters": [
    { "name": "moving", "type": "bool" },
    { "name": "direction", "type": "float", "default": 180 },
    { "name": "count", "type": "int" },
    { "name": "ativa", "type": "trigger" },
    { "name": "stun", "type": "trigger" },
    { "name": "wave", "type": "trigger" }
  ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Idle",
      "states": [
        { "name": "Idle", "tag": "idle", "length": 1, "frames": ["sprites/idle0", "sprites/idle1"],
          "events": [ { "time": 0.5, "function": "Ping" } ] },
        { "name": "Walk", "length": 0.5, "frames": ["sprites/walk0"] },
        { "name": "WalkUp", "length": 0.5 },
        { "name": "Open", "tag": "open", "clip": "abre", "length": 2, "loop": false },
        { "name": "Stun", "length": 0.4, "loop": false },
        { "name": "Counted", "length": 1 }
      ],
      "transitions": [
        { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "moving" } ] },
        { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "moving", "mode": "false" } ] },
        { "from": "Walk", "to": "WalkUp", "conditions": [ { "parameter": "direction", "mode": "greater", "threshold": 225 } ] },
        { "from": "Idle", "to": "Open", "conditions": [ { "parameter": "ativa" } ] },
        { "from": "Open", "to": "Idle", "exitTime": 1 },
        { "from": "*", "to": "Stun", "conditions": [ { "parameter": "stun" } ] },
        { "from": "Stun", "to": "Idle", "exitTime": 1 },
        { "from": "Idle", "to": "Counted", "conditions": [ { "parameter": "count", "mode": "equals", "threshold": 3 } ] },
        { "from": "Counted", "to": "Idle", "exitTime": 0.5, "conditions": [ { "parameter": "count", "mode": "less", "threshold": 3 } ] }
      ] },
    { "name": "Gesture", "states": [
        { "name": "New State", "length": 1 },
        { "name": "Wave", "length": 0.5, "loop": false, "frames": ["sprites/wave0"] }
      ],
      "transitions": [
        { "from": "New State", "to": "Wave", "conditions": [ { "parameter": "wave" } ], "duration": 0.25 },
        { "from": "Wave", "to": "New State", "exitTime": 1 }
      ] }
  ]
})";

// The Recorder shares the object with the Animator, so the "Ping" event of the Idle clip appears
// in the journal as "Hero.Ping". The controller is named without its extension; the file behind it
// is anim/hero.json.
const char* kScene = R"({
  "objects": [
    { "name": "Hero", "components": [
        { "type": "SpriteRenderer" },
        { "type": "Animator", "controller": "anim/hero" },
        { "type": "Recorder" } ] }
  ]
})";

// A content folder of its own for each test: the controller and its frame pictures.
struct TempContent {
    fs::path root;
    TempContent() {
        // The process id and test name keep test processes that run side by side out of each
        // other's folders. current_test_info() is null when no test is running, so this struct may
        // only be built inside a test or its fixture.
        root = fs::temp_directory_path() /
               ("orvik-anim-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "anim");
        fs::create_directories(root / "sprites");
        // Covers each frame named in kHero; a new frame there needs its picture here too.
        for (const char* s : {"idle0", "idle1", "walk0", "wave0"})
            std::ofstream(root / "sprites" / (std::string(s) + ".svg"))
                << R"(<svg width="10" height="20"></svg>)";
        write("anim/hero.json", kHero);
    }
    ~TempContent() { fs::remove_all(root); }
    // The parent folder must exist already: an ofstream does not create folders, and a failed open
    // passes without an error here.
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(root / rel) << text;
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is static and outlives a test, so entries of an earlier test would otherwise
        // be counted by pings().
        testsupport::Recorder::journal().clear();
        TestHarness::Options o;
        o.contentRoot = content.root;
        h = std::make_unique<TestHarness>(o);
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use anim
        // without checking it again.
        ASSERT_TRUE(h->LoadSceneText(kScene)) << h->log().entries().size();
        anim = h->scene().Find("Hero")->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
    }
    // The state info is only asked whether it matches a name, so this tries every state name of
    // both layers and returns the first hit. A state added to kHero has to be added here as well,
    // or it reads as "?".
    std::string state(int layer = 0) const {
        auto info = anim->GetCurrentAnimatorStateInfo(layer);
        for (const char* n :
             {"Idle", "Walk", "WalkUp", "Open", "Stun", "Counted", "New State", "Wave"})
            if (info.IsName(n)) return n;
        return "?";
    }
    // Counts the whole journal since SetUp, so the number keeps growing through a test.
    int pings() const {
        int n = 0;
        for (auto& e : testsupport::Recorder::journal()) n += e == "Hero.Ping";
        return n;
    }

    // Declared before h because members are destroyed in reverse order: the harness goes first,
    // and only then is the folder it reads from deleted.
    TempContent content;
    std::unique_ptr<TestHarness> h;
    // Found in the scene that SetUp loaded. A test that loads another scene has to look up its own
    // animators.
    Animator* anim = nullptr;
};

// One row of the transition table: act gets a freshly rebound animator and expected names the base
// layer state it must end in.
struct TransitionCase {
    const char* name;
    std::function<void(Animator&, TestHarness&)> act;
    const char* expected;
};

}  // namespace

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    // The steps inside a case matter, because a layer takes at most one transition per step. "bool
    // false leaves" therefore steps once with the bool true to reach Walk before it clears the
    // bool.
    const std::vector<TransitionCase> cases = {
        {"bool true enters",
         [](Animator& a, TestHarness& t) {
             a.SetBool("moving", true);
             t.Step();
         },
         "Walk"},
        {"bool false leaves",
         [](Animator& a, TestHarness& t) {
             a.SetBool("moving", true);
             t.Step();
             a.SetBool("moving", false);
             t.Step();
         },
         "Idle"},
        {"float greater",
         [](Animator& a, TestHarness& t) {
             a.SetBool("moving", true);
             t.Step();
             a.SetFloat("direction", 270);
             t.Step();
         },
         "WalkUp"},
        {"float not greater stays",
         [](Animator& a, TestHarness& t) {
             a.SetBool("moving", true);
             t.Step();
             // Exactly the threshold of the Walk to WalkUp transition, which shows that "greater"
             // is strict.
             a.SetFloat("direction", 225);
             t.Step();
         },
         "Walk"},
        {"int equals",
         [](Animator& a, TestHarness& t) {
             a.SetInteger("count", 3);
             t.Step();
         },
         "Counted"},
        {"int not equal stays",
         [](Animator& a, TestHarness& t) {
             a.SetInteger("count", 2);
             t.Step();
         },
         "Idle"},
        {"trigger",
         [](Animator& a, TestHarness& t) {
             a.SetTrigger("ativa");
             t.Step();
         },
         "Open"},
        {"reset trigger never fires",
         [](Animator& a, TestHarness& t) {
             a.SetTrigger("ativa");
             a.ResetTrigger("ativa");
             t.Step();
         },
         "Idle"},
        {"any state from a walk",
         [](Animator& a, TestHarness& t) {
             // Leaves Idle first: Walk has no transition of its own to Stun, so only the "*" entry
             // can lead there.
             a.SetBool("moving", true);
             t.Step();
             a.SetTrigger("stun");
             t.Step();
         },
         "Stun"},
        {"one transition per frame",
         [](Animator& a, TestHarness& t) {
             // Both conditions hold before the single step, Idle to Walk and Walk to WalkUp (300
             // is above 225), yet only the first is taken.
             a.SetBool("moving", true);
             a.SetFloat("direction", 300);
             t.Step();
         },
         "Walk"},
        {"exit time waits for the clip",
         [](Animator& a, TestHarness& t) {
             a.SetTrigger("ativa");
             t.Step();
             // Exit times count in clip lengths. Open lasts 2 s and has exit time 1, so its way
             // out comes at 2.0 s: 1.9 s is too early, and the 2.05 s of the next case is enough.
             t.Advance(1.9f);
         },
         "Open"},
        {"exit time returns after the clip",
         [](Animator& a, TestHarness& t) {
             a.SetTrigger("ativa");
             t.Step();
             t.Advance(2.05f);
         },
         "Idle"},
        {"exit time with a condition waits for the next loop point",
         [](Animator& a, TestHarness& t) {
             // Counted loops every second with exit time 0.5, so its exit points lie at 0.5, 1.5
             // and so on. The condition "count less than 3" must hold when such a point is passed;
             // becoming true afterwards only helps at the next one.
             a.SetInteger("count", 3);
             t.Step();
             t.Advance(0.6f);  // past 0.5 while count is still 3
             a.SetInteger("count", 0);
             t.Advance(0.3f);  // 0.9: no exit point passed since
         },
         "Counted"},
        {"exit time with a condition leaves at the next loop point",
         [](Animator& a, TestHarness& t) {
             a.SetInteger("count", 3);
             t.Step();
             // Passes 0.5 with count still 3, as in the case before. With count at 0, another
             // second brings the time to 1.6, beyond the exit point at 1.5.
             t.Advance(0.6f);
             a.SetInteger("count", 0);
             t.Advance(1.0f);  // passes 1.5
         },
         "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one animator, so state and parameters go back to their defaults here;
        // otherwise a "moving" left true would pull the next case out of Idle.
        anim->Rebind();
        c.act(*anim, *h);
        EXPECT_EQ(state(), c.expected);
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionButWaitsUntilOneCanUseIt) {
    anim->SetBool("moving", true);
    h->Step();
    anim->SetTrigger("ativa");  // Walk has no way out on "ativa"
    // Several steps, to show that an unused trigger does not expire after a frame.
    h->Step(3);
    EXPECT_EQ(state(), "Walk");
    // GetBool also reads a trigger and tells whether it is still waiting.
    EXPECT_TRUE(anim->GetBool("ativa"));
    anim->SetBool("moving", false);
    h->Step();  // back to Idle
    h->Step();  // Idle takes the waiting trigger
    EXPECT_EQ(state(), "Open");
    EXPECT_FALSE(anim->GetBool("ativa"));
}

TEST_F(AnimatorTest, SpeedZeroFreezesNormalisedTimeAndExitTimes) {
    anim->SetTrigger("ativa");
    h->Step();
    h->Advance(0.5f);
    float before = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Half a second of the 2 s clip is 0.25; the tolerance leaves room for the extra step and
    // frame rounding.
    EXPECT_NEAR(before, 0.25f, 0.02f);
    anim->speed = 0.0f;
    // Much longer than the rest of the clip, so Open would have reached its exit time if time
    // still ran.
    h->Advance(5.0f);
    EXPECT_EQ(state(), "Open");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    anim->speed = 2.0f;
    h->Advance(0.8f);  // 0.8 s at double speed covers the remaining 1.5 s of the clip
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, NormalisedTimeCountsLoopsAndStateInfoReportsNameTagAndLength) {
    h->Advance(2.5f);
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    // The whole part counts finished loops and the fraction is the place in the current one: 2.5 s
    // of a 1 s clip gives 2.5.
    EXPECT_NEAR(info.normalizedTime, 2.5f, 0.02f);
    EXPECT_TRUE(info.IsName("Idle"));
    // Both the bare state name and the name with its layer in front are accepted.
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Walk"));
    EXPECT_TRUE(info.IsTag("idle"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("New State"));

    // Clips are looked up by clip name, not state name.
    EXPECT_FLOAT_EQ(anim->GetClipLength("abre"), 2.0f);
    // "Open" is a state whose clip is called "abre", and a clip name that is not found gives a
    // length of 0.
    EXPECT_FLOAT_EQ(anim->GetClipLength("Open"), 0.0f);
    anim->SetTrigger("ativa");
    h->Step();
    auto clips = anim->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clipName, "abre");
}

TEST_F(AnimatorTest, EventsFireOncePerLoopWhenTheirTimeIsPassed) {
    // The event sits at 0.5 s of the 1 s Idle loop. The running time goes 0.45, 0.55, 0.85 and
    // 2.85, so the event is passed at 0.5, then at 1.5 and 2.5 within a single Advance.
    h->Advance(0.45f);
    EXPECT_EQ(pings(), 0);
    h->Advance(0.1f);
    EXPECT_EQ(pings(), 1);
    h->Advance(0.3f);  // 0.85: nothing new
    EXPECT_EQ(pings(), 1);
    h->Advance(2.0f);  // passes 1.5 and 2.5
    EXPECT_EQ(pings(), 3);
    anim->speed = 0.0f;
    h->Advance(3.0f);
    EXPECT_EQ(pings(), 3);
}

TEST_F(AnimatorTest, RebindAndReEnablingReturnToTheInitialStateAndDefaults) {
    anim->SetFloat("direction", 90);
    anim->SetTrigger("ativa");
    h->Step();
    ASSERT_EQ(state(), "Open");
    anim->Rebind();
    EXPECT_EQ(state(), "Idle");
    EXPECT_FLOAT_EQ(anim->GetFloat("direction"), 180.0f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    anim->SetTrigger("ativa");
    h->Step();
    // With keepStateOnDisable left at its default, switching the object off and on resets the
    // state without a step in between.
    anim->gameObject().SetActive(false);
    anim->gameObject().SetActive(true);
    EXPECT_EQ(state(), "Idle");

    anim->keepStateOnDisable = true;
    anim->SetTrigger("ativa");
    h->Step();
    anim->SetEnabled(false);
    // Open would be left after 2 s, so still being in it after 3 s shows that no time ran while
    // disabled.
    h->Advance(3.0f);  // a disabled animator does not step
    anim->SetEnabled(true);
    EXPECT_EQ(state(), "Open");
}

TEST_F(AnimatorTest, FramesOfTheTopmostPlayingLayerReachTheSpriteRenderer) {
    auto* sr = anim->gameObject().GetComponent<engine::SpriteRenderer>();
    h->Step();
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->contentPath, "sprites/idle0");
    // The two Idle frames share the 1 s clip evenly, so idle1 takes over at 0.5 s and idle0
    // returns at 1 s.
    h->Advance(0.5f);
    EXPECT_EQ(sr->sprite->contentPath, "sprites/idle1");
    h->Advance(0.5f);
    EXPECT_EQ(sr->sprite->contentPath, "sprites/idle0");  // looped

    // The gesture layer covers the base layer from the start of its transition, and hands
    // back when it returns to its empty state.
    anim->SetTrigger("wave");
    // The transition to Wave lasts 0.25 s. Until it ends, the current state is still New State and
    // Wave is the next one, although Wave already supplies the frame.
    h->Step();
    EXPECT_TRUE(anim->IsInTransition(1));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("New State"));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(1).IsName("Wave"));
    EXPECT_EQ(sr->sprite->contentPath, "sprites/wave0");
    // Longer than the 0.25 s transition but shorter than the 0.5 s Wave clip, so Wave is now the
    // current state.
    h->Advance(0.3f);
    EXPECT_FALSE(anim->IsInTransition(1));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Wave"));
    h->Advance(0.5f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("New State"));
    EXPECT_NE(sr->sprite->contentPath, "sprites/wave0");

    // At weight 0 the layer no longer supplies frames, even though the trigger would start Wave
    // again.
    anim->SetLayerWeight(1, 0.0f);
    anim->SetTrigger("wave");
    h->Advance(0.1f);
    EXPECT_NE(sr->sprite->contentPath, "sprites/wave0");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownNamesAreReportedOnce) {
    anim->Play("Stun");
    EXPECT_EQ(state(), "Stun");
    // The third argument is the normalised time to start from. No step follows, so the value is
    // read back unchanged.
    anim->Play("Wave", 1, 0.5f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f, 1e-6f);

    anim->SetBool("nothing", true);
    // Repeats the same mistake and must not be logged again: the four bad calls here leave three
    // warnings.
    anim->SetBool("nothing", true);
    anim->SetTrigger("moving");  // a bool, not a trigger
    anim->Play("Nowhere");
    EXPECT_EQ(h->log().count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(h->log().contains("parameter \"nothing\" does not exist"));
    EXPECT_TRUE(h->log().contains("SetTrigger(\"moving\"): it is a bool parameter"));
    // The failed Play left the earlier state in place.
    EXPECT_EQ(state(), "Stun");
}

TEST_F(AnimatorTest, AnimatorsStepInCreationOrder) {
    const char* scene = R"({ "objects": [
      { "name": "B", "components": [ { "type": "Animator", "controller": "anim/hero" } ] },
      { "name": "A", "components": [ { "type": "Animator", "controller": "anim/hero", "enabled": false } ] },
      { "name": "C", "components": [ { "type": "Animator", "controller": "anim/hero" } ] } ] })";
    // Replaces the fixture's scene, so anim is not used in this test. The objects are listed as B,
    // A, C to tell creation order from alphabetical order.
    ASSERT_TRUE(h->LoadSceneText(scene));
    auto* a = h->scene().Find("A")->GetComponent<Animator>();
    a->SetEnabled(true);  // enabled last, still stepped in its place
    auto& list = h->scene().system<engine::AnimatorSystem>().animators();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->gameObject().name(), "B");
    EXPECT_EQ(list[1]->gameObject().name(), "A");
    EXPECT_EQ(list[2]->gameObject().name(), "C");
}
