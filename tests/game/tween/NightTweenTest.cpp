/*
 * Runs tweens in a small headless scene and checks what they write, when they write it and when
 * they disappear. A test builds parameters, hands them to NightTween::Create, which returns a
 * scene object carrying the running instance, and then steps the harness so that the instance
 * moves its target. The first step of a tween only finds the delay over, and later steps write
 * values by the time passed since the delay ended. With quarter-second frames, a one-second move
 * from 0 to 4 therefore shows 0, 2, 3, 4. Finished tweens are seen through a Ref that turns empty
 * once the object is destroyed.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenInstance.h"

namespace game {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestHarness;

// Quarter-second frames keep every time and progress value exact in binary.
class NightTweenTest : public ::testing::Test {
  protected:
    // The target has no position in the scene text and the tests count on it starting at x = 0. A
    // failed load here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(h.LoadSceneText(R"({"objects": [{"name": "Target"}]})")); }

    // Looked up by name on each call, so it also finds the new target after a scene is loaded
    // again. x() dereferences the result and must not be called once the target is destroyed.
    SceneObject* target() { return h.scene().Find("Target"); }
    float x() { return target()->transform().position().x; }
    NightTweenInstance* instance(SceneObject* tween) {
        return tween->GetComponent<NightTweenInstance>();
    }
    // The target's x after each of `frames` steps.
    std::vector<float> Track(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            h.Step();
            xs.push_back(x());
        }
        return xs;
    }
    // From a target at the origin, x equals endX times the eased progress, which lets the tests
    // state positions as plain products.
    static NightTweenParams MoveTo(float endX) {
        return NightTweenParams::New().Property(NTPropType::transformPosition, Vector3{endX, 0, 0});
    }

    // The fixture is built anew for each test, and with it the harness and the journal.
    TestHarness h{TestHarness::Options{.dt = 0.25f}};
    std::vector<std::string> journal;
};

TEST_F(NightTweenTest, TheFirstStepWritesNothingAndTheLastWritesTheEndValues) {
    Ref<SceneObject> tween = NightTween::Create(target(), 1.0f, MoveTo(4));
    // Progress is measured from creation, not from the first step: the second step is at 0.5 s and
    // gives 4 * 0.5 = 2. The skipped first write costs no time, so the tween still ends after one
    // second.
    EXPECT_EQ(Track(4), (std::vector<float>{0, 2, 3, 4}));
    EXPECT_FALSE(tween);  // destroyed at the end of the frame that finished it
}

TEST_F(NightTweenTest, AZeroDurationTweenEndsOnItsSecondStep) {
    int finished = 0;
    Ref<SceneObject> tween =
        NightTween::Create(target(), 0.0f, MoveTo(4).OnFinish([&] { ++finished; }));
    h.Step();
    EXPECT_EQ(x(), 0.0f);
    // With no duration the tween would be over at once, but the first step is spent on the delay
    // check, so the object has to survive it.
    EXPECT_TRUE(tween);
    h.Step();
    EXPECT_EQ(x(), 4.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween);
}

TEST_F(NightTweenTest, TheStepThatFindsTheDelayOverWritesNothing) {
    Ref<SceneObject> tween = NightTween::Create(target(), 1.0f, MoveTo(4).Delay(0.5f));
    // t = 0.25 waiting, 0.5 delay found over, then progress from 0.5 on.
    EXPECT_EQ(Track(6), (std::vector<float>{0, 0, 1, 2, 3, 4}));
    EXPECT_FALSE(tween);
}

// One row per loop type, with the twelve x values of three one-second cycles at four steps each.
struct LoopCase {
    const char* label;
    LoopType loopType;
    std::vector<float> xs;  // after each step
};

class NightTweenLoops : public NightTweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(NightTweenLoops, TwoExtraCyclesPlayThreeTimes) {
    const LoopCase& c = GetParam();
    int cycleEnds = 0;
    int finished = 0;
    Ref<SceneObject> tween = NightTween::Create(
        target(), 1.0f,
        MoveTo(4).Loops(2, c.loopType).OnEndCycle([&] { ++cycleEnds; }).OnFinish([&] {
            ++finished;
        }));
    // Eleven steps stop just before the end, which proves the tween still alive there, and one
    // more step finishes it. In the Restart row the step after a cycle's end gives 1, not 0,
    // because the next cycle counts from the moment the last one ended. In the Yoyo row the middle
    // cycle runs back from 4 to 0.
    EXPECT_EQ(Track(11), std::vector<float>(c.xs.begin(), c.xs.end() - 1));
    EXPECT_TRUE(tween);
    EXPECT_EQ(Track(1).back(), c.xs.back());
    // Three cycles give two end-of-cycle calls: the last cycle reports through OnFinish instead.
    EXPECT_EQ(cycleEnds, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NightTweenLoops,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, {0, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}},
                      LoopCase{"Yoyo", LoopType::Yoyo, {0, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.label); });

TEST_F(NightTweenTest, NegativeLoopsRepeatUntilCancelled) {
    NightTweenParams params = MoveTo(4).Loops(-1);
    // A negative count is stored as the largest int, so in practice the tween ends by being
    // destroyed. Zero stays zero and means a single play.
    EXPECT_EQ(params.storedParams.loops, INT_MAX);
    EXPECT_EQ(NightTweenParams::New().Loops(0).storedParams.loops, 0);
    Ref<SceneObject> tween = NightTween::Create(target(), 0.25f, params);
    h.Step(200);  // every step after the first ends a cycle
    EXPECT_TRUE(tween);
    // 200 steps less the first, which only checks the delay, leave 199 steps of 0.25 s, and each
    // is as long as a whole cycle.
    EXPECT_EQ(instance(tween)->_loopsComplete, 199);
    engine::Destroy(tween.get());
    h.Step();
    EXPECT_FALSE(tween);
}

TEST_F(NightTweenTest, CallbacksFireInTheirOrder) {
    auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
    // Writes the argument count and the first argument into the journal, or "(null)" when the
    // callback gets no list. The first argument must be stored as a float: std::any_cast throws
    // for another type, even a double. std::to_string prints six decimals, hence 2.500000 in the
    // expected entries.
    auto noteArgs = [this](const char* what) {
        return [this, what](const TweenArguments* args) {
            std::string entry = what;
            if (!args) {
                entry += "(null)";
            } else {
                entry += "(" + std::to_string(args->size()) + ":" +
                         std::to_string(std::any_cast<float>(args->at(0))) + ")";
            }
            journal.push_back(entry);
        };
    };
    float xAtFinish = -1;
    Ref<SceneObject> tween =
        NightTween::Create(target(), 0.5f,
                           MoveTo(4)
                               .Loops(1)
                               .OnFinishWithParameters(noteArgs("finishArgs"), {})
                               .OnFinishWithParameters(noteArgs("finishArgs"), {2.5f, true})
                               .OnFinish([&] {
                                   xAtFinish = x();
                                   journal.push_back("finish");
                               })
                               .OnUpdate(note("update"))
                               .OnEndCycle(note("endCycle"))
                               .OnStart(noteArgs("start"))
                               .OnStart(noteArgs("start"), {1.5f, true}));
    // Start callbacks run inside Create, before any delay.
    EXPECT_EQ(journal, (std::vector<std::string>{"start(null)", "start(2:1.500000)"}));
    journal.clear();
    h.Step();  // delay check
    EXPECT_TRUE(journal.empty());
    h.Step();  // first cycle ends
    // At 0.5 s the cycle is over but one loop is left, so the step reports the end of the cycle
    // first and then still counts as an update.
    EXPECT_EQ(journal, (std::vector<std::string>{"endCycle", "update"}));
    journal.clear();
    h.Step();  // half-way through the second
    EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
    journal.clear();
    h.Step();  // the end: plain finish callbacks first, no update
    EXPECT_EQ(journal,
              (std::vector<std::string>{"finish", "finishArgs(null)", "finishArgs(2:2.500000)"}));
    // Read inside the finish callback, so it shows that the end value is written before the
    // callbacks run.
    EXPECT_EQ(xAtFinish, 4.0f);
    EXPECT_FALSE(tween);
}

TEST_F(NightTweenTest, DestroyingTheTweenObjectCancelsWithoutCallbacks) {
    int calls = 0;
    Ref<SceneObject> tween = NightTween::Create(
        target(), 1.0f, MoveTo(4).OnUpdate([&] { ++calls; }).OnFinish([&] { ++calls; }));
    h.Step(2);
    EXPECT_EQ(x(), 2.0f);
    // One update from two steps, as the first step only checks the delay. Neither number may
    // change after the destruction.
    EXPECT_EQ(calls, 1);
    engine::Destroy(tween.get());
    h.Step(3);
    EXPECT_EQ(x(), 2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween);
}

TEST_F(NightTweenTest, ATweenWhoseTargetIsGoneEndsSilently) {
    int calls = 0;
    Ref<SceneObject> tween = NightTween::Create(
        target(), 1.0f, MoveTo(4).OnUpdate([&] { ++calls; }).OnFinish([&] { ++calls; }));
    h.Step(2);
    engine::Destroy(target());
    h.Step();  // the target goes at the end of this frame
    // Counted after this step, not before it: the target is still there while the frame runs, so
    // the tween may update once more. What matters is that the step that misses the target adds no
    // call.
    const int callsBefore = calls;
    h.Step();  // the tween finds it gone
    EXPECT_FALSE(tween);
    EXPECT_EQ(calls, callsBefore);
}

TEST_F(NightTweenTest, OvershootingCurvesMovePositionsPastTheEndButStopColoursThere) {
    auto* sprite = target()->AddComponent<engine::SpriteRenderer>();
    sprite->color = Color::black();
    NightTween::Create(target(), 1.0f,
                       MoveTo(10)
                           .Property(NTPropType::spriteRendererColor, Color::white())
                           .Ease(EaseType::BackEaseOut));
    h.Step(2);  // progress 0.5: BackEaseOut gives about 1.0877
    // BackEaseOut(0.5) is 1.0876975, so x goes to 10 * 1.0877 = 10.877. The colour channels would
    // reach the same 1.0877 if they were not stopped at white.
    EXPECT_NEAR(x(), 10.877f, 1e-3f);
    EXPECT_EQ(sprite->color, Color::white());
}

// Each property kind, half-way through a linear tween. Every target starts at (2, 3, 3) with a
// rectangle of 100 x 100, white text and sprite, full group alpha.
struct KindCase {
    // The end value's type must fit the kind: 3D and 2D vectors, a quaternion, colours or a float.
    // atHalf looks at the component the kind should have changed.
    NTPropType kind;
    TweenValue end;
    std::function<bool(SceneObject&)> atHalf;
};

TEST_F(NightTweenTest, EveryPropertyKindBlendsFromItsStartValue) {
    // Angles pass through trigonometry and come back slightly off, so they get a tolerance. The
    // cases hold this lambda and rect by reference, so both have to be declared before the list.
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    auto rect = [](SceneObject& o) { return o.GetComponent<engine::RectTransform>(); };
    const std::vector<KindCase> cases = {
        {NTPropType::transformPosition, Vector3{4, 5, 7},
         [](SceneObject& o) {
             return o.transform().position() == Vector3{3, 4, 5};
         }},
        {NTPropType::transformRotation, Quaternion::Euler(0, 0, 90),
         [&](SceneObject& o) { return near(o.transform().eulerAngles().z, 45.0f); }},
        {NTPropType::transformLocalScale, Vector3{3, 3, 3},
         [](SceneObject& o) {
             return o.transform().localScale() == Vector3{2, 2, 2};
         }},
        {NTPropType::uiTextColor, Color{1, 0, 0, 0},
         [](SceneObject& o) {
             return o.GetComponent<engine::Text>()->color == Color{1, 0.5f, 0.5f, 0.5f};
         }},
        {NTPropType::transformEulerAngles, Vector3{0, 0, 90},
         [&](SceneObject& o) { return near(o.transform().eulerAngles().z, 45.0f); }},
        {NTPropType::rectTransformAnchoredPosition, Vector2{10, -10},
         [&](SceneObject& o) {
             return rect(o)->anchoredPosition() == Vector2{5, -5};
         }},
        {NTPropType::rectTransformSizeDelta, Vector2{200, 50},
         [&](SceneObject& o) {
             return rect(o)->sizeDelta() == Vector2{150, 75};
         }},
        {NTPropType::rectTransformScale, Vector3{0, 0, 1},
         [&](SceneObject& o) {
             return rect(o)->localScale() == Vector3{0.5f, 0.5f, 1};
         }},
        {NTPropType::transformLocalPosition, Vector3{-2, 0, 0},
         [](SceneObject& o) {
             return o.transform().localPosition() == Vector3{0, 1.5f, 1.5f};
         }},
        {NTPropType::transformLocalPosition2D, Vector2{-2, 0},
         [](SceneObject& o) {
             // z is 0 here and not the 1.5 of the 3D case: the 2D kind sets z to 0 at once instead
             // of blending it from 3.
             return o.transform().localPosition() == Vector3{0, 1.5f, 0};
         }},
        {NTPropType::canvasGroupAlpha, 0.0f,
         [](SceneObject& o) { return o.GetComponent<engine::CanvasGroup>()->alpha == 0.5f; }},
        {NTPropType::spriteRendererColor, Color{0, 0, 0, 1},
         [](SceneObject& o) {
             return o.GetComponent<engine::SpriteRenderer>()->color == Color{0.5f, 0.5f, 0.5f, 1};
         }},
    };
    std::vector<SceneObject*> targets;
    for (const KindCase& c : cases) {
        SceneObject* o = h.scene().CreateObject("Kind" + std::to_string(static_cast<int>(c.kind)));
        o->AddComponent<engine::Text>();
        o->AddComponent<engine::CanvasGroup>();
        o->AddComponent<engine::SpriteRenderer>();
        auto* r = o->AddComponent<engine::RectTransform>();
        r->setSizeDelta({100, 100});
        o->transform().setLocalPosition({2, 3, 3});
        // Half-way to (10, -10) is (5, -5) only from a start at zero, and the local position set
        // above is not zero.
        if (c.kind == NTPropType::rectTransformAnchoredPosition) r->setAnchoredPosition({0, 0});
        NightTween::Create(o, 1.0f, NightTweenParams::New().Property(c.kind, c.end));
        targets.push_back(o);
    }
    h.Step(2);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(cases[i].atHalf(*targets[i])) << "kind " << static_cast<int>(cases[i].kind);
    }
    // A kind that was skipped would leave a warning, so this guards against cases that were never
    // really run.
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 0u);
}

TEST_F(NightTweenTest, AWrongValueKindOrAMissingComponentIsLoggedOnceAndSkipped) {
    // The two unusable properties come before the good one, so the test also fails if skipping one
    // ends the loop over the rest. The target has no Text, and the position gets a 2D vector where
    // a 3D one is needed.
    NightTween::Create(target(), 1.0f,
                       NightTweenParams::New()
                           .Id("odd")
                           .Property(NTPropType::uiTextColor, Color::red())
                           .Property(NTPropType::transformPosition, Vector2{5, 5})
                           .Property(NTPropType::transformLocalScale, Vector3{3, 3, 3}));
    h.Step(6);
    EXPECT_EQ(target()->transform().localScale(), (Vector3{3, 3, 3}));  // the sound one still runs
    EXPECT_EQ(target()->transform().position(), Vector3{});
    // Two warnings after six steps: one per bad property, not one per step.
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(
        h.log().containsExact("NightTween: \"NightTween Object odd\" on \"Target\" skips "
                              "uiTextColor: the target has no component for it."));
    EXPECT_TRUE(
        h.log().containsExact("NightTween: \"NightTween Object odd\" on \"Target\" skips "
                              "transformPosition: its end value is a 2D vector, "
                              "not a 3D vector."));
}

TEST_F(NightTweenTest, BuildersNumberTheirIdsAndKeepArraysOfRunningTweens) {
    NightTweenParams first;
    NightTweenParams second = NightTweenParams::New();
    // Expects the static count to stand at zero when the test begins, so no builder may be made
    // above these lines. Setting an id replaces the name but not the number: the third builder has
    // used up 3 all the same.
    EXPECT_EQ(first.storedParams.id, "NightTween 1");
    EXPECT_EQ(second.storedParams.id, "NightTween 2");
    EXPECT_EQ(NightTweenParams::New().Id(7).storedParams.id, "NightTween Object 7");
    EXPECT_EQ(NightTweenParams::numberCount, 3);

    // One builder, two tweens: the second append does not reach the first tween.
    SceneObject* other = h.scene().CreateObject("Other");
    NightTweenParams shared = MoveTo(4);
    SceneObject* a = NightTween::Create(target(), 1.0f, shared);
    shared.Property(NTPropType::transformLocalScale, Vector3{2, 2, 2});
    SceneObject* b = NightTween::Create(other, 1.0f, shared);
    EXPECT_EQ(a->name(), b->name());
    // Create gives the tween its own property list. If it shared the builder's, the first target
    // would be scaled to 2 as well.
    EXPECT_EQ(instance(a)->_parameters.property.size(), 1u);
    EXPECT_EQ(instance(b)->_parameters.property.size(), 2u);
    h.Step(4);
    EXPECT_EQ(x(), 4.0f);
    EXPECT_EQ(target()->transform().localScale(), Vector3::one());
    EXPECT_EQ(other->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(NightTweenTest, TweenObjectsLiveUnderTheContainerWhichComesBackAfterASceneChange) {
    EXPECT_EQ(NightTween::Create(nullptr, 1.0f, MoveTo(1)), nullptr);
    EXPECT_EQ(NightTween::Create(target(), 1.0f, nullptr), nullptr);
    EXPECT_EQ(h.scene().Find("NightTween"), nullptr);  // nothing created

    SceneObject* tween = NightTween::Create(target(), 1.0f, MoveTo(1));
    SceneObject* container = h.scene().Find("/NightTween");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(tween->transform().parent(), &container->transform());

    // Loading destroys the old objects, so the raw pointers taken above are stale from here on.
    // The tween is assigned again and the container looked up again before use.
    ASSERT_TRUE(h.LoadSceneText(R"({"objects": [{"name": "Target"}]})"));
    EXPECT_FALSE(NightTween::container);
    tween = NightTween::Create(target(), 1.0f, MoveTo(1));
    ASSERT_NE(h.scene().Find("/NightTween"), nullptr);
    EXPECT_EQ(tween->transform().parent(), &h.scene().Find("/NightTween")->transform());
}

TEST_F(NightTweenTest, UpdateModesChooseTheHookAndTheClock) {
    SceneObject* scaled = h.scene().CreateObject("Scaled");
    SceneObject* real = h.scene().CreateObject("Real");
    SceneObject* late = h.scene().CreateObject("Late");
    auto move = [](UpdateType mode) { return MoveTo(4).UpdateMode(mode); };
    NightTween::Create(scaled, 1.0f, move(UpdateType::Update));
    NightTween::Create(real, 1.0f, move(UpdateType::TimeScaleIndependentUpdate));
    NightTween::Create(late, 1.0f, move(UpdateType::AfterFrameUpdate));
    // Real time is the single clock left running, and after three steps it stands at 0.75 s, which
    // puts the real-time tween at 4 * 0.75 = 3.
    engine::Time::setTimeScale(0.0f);
    h.Step(3);
    EXPECT_EQ(scaled->transform().position().x, 0.0f);  // game time stands still
    EXPECT_EQ(late->transform().position().x, 0.0f);
    EXPECT_EQ(real->transform().position().x, 3.0f);  // real time does not
    // Needed before the physics part, as no fixed steps come while game time stands still.
    engine::Time::setTimeScale(1.0f);

    // On the physics step: 12 fixed steps of 0.02 s in a quarter-second frame, the first only
    // finding the delay over.
    SceneObject* physics = h.scene().CreateObject("Physics");
    NightTween::Create(physics, 1.0f, move(UpdateType::PhysicsStepUpdate));
    const float born = engine::Time::time();
    h.Step();
    const float fixedNow = static_cast<float>(engine::Time::state().fixedTime);
    // The tween goes by the fixed clock, which can lag behind the frame. With born at 0 and
    // fixedNow at 0.24, x is 0.96, where the frame clock would give 1.
    EXPECT_NEAR(physics->transform().position().x, 4.0f * (fixedNow - born), 1e-4f);
}

}  // namespace
}  // namespace game
