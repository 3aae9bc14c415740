/*
 * Checks when coroutine routines resume, and what ends them. A Host behaviour offers small
 * routines that log a line or count a tick between waits, and the tests step the harness frame by
 * frame and compare the log. A routine runs at once up to its first wait, so the counts expected
 * below include that first run. The later tests stop routines in various ways and check the
 * handle, the counter and the scene's number of active routines.
 */
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"

using namespace engine;
using engine::testing::TestHarness;

namespace {

class Host : public Behaviour {
  public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Steps() {
        log.push_back("begin");
        co_await Wait::NextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await Wait::EndOfFrame();
        log.push_back("end of frame " + std::to_string(Time::frameCount()));
        co_await Wait::Seconds(0.5f);
        log.push_back("seconds at frame " + std::to_string(Time::frameCount()));
    }
    // Counts before it waits, so the first tick happens during StartRoutine and each later frame
    // adds one. It never ends by itself, which makes it suited to the tests of stopping.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    }
    Routine UntilFlag() {
        co_await Wait::Until([this] { return flag; });
        log.push_back("until");
        co_await Wait::While([this] { return flag; });
        log.push_back("while");
    }
    Routine Child() {
        log.push_back("child in");
        co_await Wait::NextFrame();
        log.push_back("child out");
    }
    Routine Parent() {
        log.push_back("parent in");
        // Awaiting another routine directly starts it and holds this one back until it has
        // finished. AwaitOther below instead waits on a handle to a routine that was started
        // separately.
        co_await Child();
        log.push_back("parent out");
    }
    Routine AwaitOther(RoutineHandle other) {
        co_await Wait::Finished(other);
        log.push_back("other finished");
    }
    Routine RealTime() {
        co_await Wait::RealSeconds(0.1f);
        log.push_back("real");
    }
    Routine DisableSelfThenContinue() {
        // Disabling does not cut the running code short: the next line is still logged, and the
        // routine ends at the wait after it.
        SetEnabled(false);
        log.push_back("after disable");
        co_await Wait::NextFrame();
        log.push_back("never");
    }
    int ticks = 0;
};

class Routines : public ::testing::Test {
  public:
    void SetUp() override {
        obj = h.scene().CreateObject("Host");
        host = obj->AddComponent<Host>();
    }
    TestHarness h;
    SceneObject* obj = nullptr;
    Host* host = nullptr;
};

}  // namespace

TEST_F(Routines, EachWaitResumesAtItsPointOfTheFrame) {
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, std::vector<std::string>{"begin"});  // runs at once up to its first wait
    h.Step();                                                 // frame 1
    // With the step before, this makes 41 frames, well past frame 31 where the last wait is due.
    // The frame number in the log, not the number of steps, proves the timing.
    h.Step(40);
    ASSERT_EQ(host->log.size(), 4u);
    EXPECT_EQ(host->log[1], "frame 1");
    EXPECT_EQ(host->log[2], "end of frame 1");
    // Waiting began in frame 1 at t = 1/60; 0.5 s later is frame 31.
    EXPECT_EQ(host->log[3], "seconds at frame 31");
}

// The flag is already true when the routine starts, yet nothing is logged until a frame has run.
// The same flag then keeps the While wait going for three frames, until it is cleared.
TEST_F(Routines, ConditionsAreTestedFromTheNextFrameOn) {
    host->flag = true;
    host->StartRoutine(host->UntilFlag());
    EXPECT_TRUE(host->log.empty());
    h.Step();
    EXPECT_EQ(host->log, std::vector<std::string>{"until"});
    h.Step(3);
    EXPECT_EQ(host->log.size(), 1u);
    host->flag = false;
    h.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"until", "while"}));
}

// The child's lines must fall between the parent's two, and both "out" lines come in the same
// frame: the parent continues as soon as the child ends, without losing a frame.
TEST_F(Routines, AwaitingARoutineRunsItToCompletionFirst) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent in", "child in"}));
    h.Step();
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"parent in", "child in", "child out", "parent out"}));

    host->log.clear();
    RoutineHandle a = host->StartRoutine(host->Child());
    host->StartRoutine(host->AwaitOther(a));
    h.Step(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child in", "child out", "other finished"}));
    EXPECT_FALSE(a.running());
}

TEST_F(Routines, RealSecondsIgnoreTheTimeScale) {
    // At a scale of 0 game time stands still, so only a wait on real time can finish. At 60 frames
    // per second 0.1 s is about six frames: five are too few and seven are enough.
    Time::setTimeScale(0.0f);
    host->StartRoutine(host->RealTime());
    h.Step(5);
    EXPECT_TRUE(host->log.empty());
    h.Step(2);
    EXPECT_EQ(host->log, std::vector<std::string>{"real"});
    // The scale is static state and is set back so that it does not slow down whatever runs next.
    Time::setTimeScale(1.0f);
}

TEST_F(Routines, StopRules) {
    struct Case {
        const char* name;
        std::function<void(Routines&)> stop;
    };
    std::vector<Case> cases = {
        {"handle stopped", [](Routines& t) { t.host->StopAllRoutines(); }},
        {"behaviour disabled", [](Routines& t) { t.host->SetEnabled(false); }},
        {"object deactivated", [](Routines& t) { t.obj->SetActive(false); }},
        {"object destroyed", [](Routines& t) { engine::Destroy(t.obj); }},
    };
    for (auto& c : cases) {
        // Replaces the fixture's object and host, because the stop functions reach their target
        // through the fixture. Each case therefore starts with a host that has not been stopped or
        // destroyed.
        obj = h.scene().CreateObject(c.name);
        host = obj->AddComponent<Host>();
        RoutineHandle r = host->StartRoutine(host->Forever());
        h.Step(2);
        int before = host->ticks;
        // One tick from the start itself and one for each of the two frames.
        EXPECT_EQ(before, 3) << c.name;
        c.stop(*this);
        h.Step(3);
        EXPECT_FALSE(r.running()) << c.name;
        // The destroyed host no longer exists after these frames, so its counter must not be read.
        // The handle can still be asked.
        if (c.name != std::string("object destroyed")) {
            EXPECT_EQ(host->ticks, before) << c.name;
        }
    }
    // A stopped routine must also leave the scheduler, not just report that it is not running.
    EXPECT_EQ(h.scene().routines().activeCount(), 0u);
}

// A disabled behaviour only stops the routines it has at that moment, and new ones may be started
// on it. An inactive object stops the running one and refuses a new one: the caller gets a handle
// that is not running, and a warning is logged.
TEST_F(Routines, StartingOnADisabledBehaviourRunsButOnAnInactiveObjectOnlyWarns) {
    host->SetEnabled(false);
    RoutineHandle r = host->StartRoutine(host->Forever());
    h.Step(2);
    EXPECT_TRUE(r.running());
    EXPECT_EQ(host->ticks, 3);

    obj->SetActive(false);
    EXPECT_FALSE(r.running());
    RoutineHandle none = host->StartRoutine(host->Forever());
    EXPECT_FALSE(none.running());
    EXPECT_TRUE(h.log().contains("inactive"));
}

TEST_F(Routines, ARoutineThatDisablesItsBehaviourEndsAtItsNextWait) {
    RoutineHandle r = host->StartRoutine(host->DisableSelfThenContinue());
    EXPECT_EQ(host->log, std::vector<std::string>{"after disable"});
    EXPECT_FALSE(r.running());
    h.Step(2);
    EXPECT_EQ(host->log, std::vector<std::string>{"after disable"});
}

TEST_F(Routines, StoppingOneByItsHandleLeavesTheOthers) {
    RoutineHandle a = host->StartRoutine(host->Forever());
    RoutineHandle b = host->StartRoutine(host->Forever());
    host->StopRoutine(a);
    h.Step();
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    // Both routines tick once on starting, and only b ticks in the frame after a was stopped: 2 +
    // 1 = 3.
    EXPECT_EQ(host->ticks, 3);
}

// A routine that was checked and found not ready goes back into its queue; stopping it then must
// leave its record to the queue (under the sanitizers a double free shows here).
TEST_F(Routines, StoppingARoutineThatWasCheckedAndPutBackIsSafe) {
    RoutineHandle r = host->StartRoutine(host->Steps());
    h.Step(5);  // now waiting on seconds, checked and put back every frame
    ASSERT_TRUE(r.running());
    host->StopRoutine(r);
    // Enough frames for the half second to run out. Had the routine survived, it would have added
    // a fourth line to the log.
    h.Step(40);
    EXPECT_FALSE(r.running());
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_EQ(h.scene().routines().activeCount(), 0u);
}
