/*
 * Commits one bookkeeping fault at a time against a small loaded scene and checks how the engine
 * answers. Each entry of kViolations supplies a fault and the message expected for it, and one
 * parameterised test runs them all. With ORVIK_CHECKS_ABORT set the process must die with that
 * message; otherwise the fault must be logged and the state stay intact.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Check.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using namespace engine;
using engine::testing::TestHarness;

namespace {

constexpr const char* kScene = R"({ "objects": [
  { "name": "Box", "components": [ { "type": "BoxCollider2D", "size": [1, 1] },
                                   { "type": "Rigidbody2D", "bodyType": "Kinematic" } ] } ] })";

// One broken invariant of the engine's bookkeeping. `breakIt` commits the fault; in release
// builds it then reports whether the state was left as it was.
struct Violation {
    const char* name;
    const char* message;
    std::function<bool(TestHarness&)> breakIt;
};

// Find's result is dereferenced unchecked, so kScene must be loaded first.
SceneObject& Box(TestHarness& h) { return *h.scene().Find("Box"); }

const Violation kViolations[] = {
    {"ColliderAddedTwice", "a collider was added twice",
     [](TestHarness& h) {
         h.scene().system<PhysicsWorld>().AddCollider(*Box(h).GetComponent<BoxCollider2D>());
         h.Step();
         // The box covers the origin, so a single hit there means the second registration left no
         // extra entry.
         return Physics2D::OverlapPointAll({0, 0}).size() == 1;
     }},
    {"BodyAddedTwice", "a body was added twice",
     [](TestHarness& h) {
         h.scene().system<PhysicsWorld>().AddBody(*Box(h).GetComponent<Rigidbody2D>());
         h.Step();
         return Physics2D::OverlapPointAll({0, 0}).size() == 1;
     }},
    {"ObjectDestroyedThroughAnotherScene", "an object is destroyed through another scene",
     [](TestHarness& h) {
         Scene other("other");
         other.Destroy(&Box(h));
         // Flushed by hand, so that a wrongly accepted destroy would take effect before the check.
         other.FlushDestroys();
         h.Step();
         return h.scene().Find("Box") != nullptr;
     }},
    {"RoutineQueuedTwice", "a routine waits in two queues at once",
     [](TestHarness& h) {
         RoutineScheduler& routines = h.scene().routines();
         auto* task = new RoutineTask;  // an ended task: the queue frees it when it gets there
         task->scheduler = &routines;
         routines.Enqueue(*task);
         // The task can be freed only once, so this second call must add nothing; a leftover entry
         // would point at freed memory.
         routines.Enqueue(*task);
         h.Step();
         return routines.activeCount() == 0;
     }},
};

class BrokenInvariant : public ::testing::TestWithParam<Violation> {};

TEST_P(BrokenInvariant, StopsADebugBuildAndIsLoggedAndSkippedInRelease) {
    const Violation& v = GetParam();
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kScene));
    h.Step();
#if ORVIK_CHECKS_ABORT
    // The threadsafe style runs the test binary again for the child process, which is where the
    // fault happens; the harness in this process stays untouched and the result of breakIt goes
    // unused.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(v.breakIt(h), std::string("check failed: .*") + v.message);
#else
    EXPECT_TRUE(v.breakIt(h));
    EXPECT_TRUE(h.log().contains(std::string("check failed: ")));
    EXPECT_TRUE(h.log().contains(v.message));
#endif
}

INSTANTIATE_TEST_SUITE_P(Engine, BrokenInvariant, ::testing::ValuesIn(kViolations),
                         [](const ::testing::TestParamInfo<Violation>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
