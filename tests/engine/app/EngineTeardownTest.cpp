/*
 * Checks that components can still ask the running engine for their scene while that scene is
 * being torn down. SceneAsker does so from OnDisable and OnDestroy and counts in static counters
 * how often it asked and how often it got its own scene. The tests end a scene by destroying the
 * harness or by loading another scene, and the last one does both with real game scenes in child
 * processes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/testing/TestHarness.h"

namespace {

// Asks the running engine for its scene while being torn down, the way game classes find their
// managers from OnDisable and OnDestroy.
class SceneAsker : public engine::Behaviour {
    ORVIK_COMPONENT("SceneAsker")
  public:
    // Static, so the count can still be read after the components and the engine are gone.
    static int& asked() {
        static int n = 0;
        return n;
    }
    static int& sawOwnScene() {
        static int n = 0;
        return n;
    }
    void OnDisable() override { ask(); }
    void OnDestroy() override { ask(); }

  private:
    void ask() {
        ++asked();
        // Compares addresses, so only the very scene that owns this component counts. A hook that
        // never ran lowers both counters, a wrong scene only this one.
        if (&engine::Engine::current().scene() == &scene()) ++sawOwnScene();
    }
};

ORVIK_REGISTER_COMPONENT(SceneAsker, "SceneAsker", s) { (void)s; }

const char* kScene = R"({ "objects": [
  { "name": "A", "components": [ { "type": "SceneAsker" } ] },
  { "name": "B", "components": [ { "type": "SceneAsker" } ] } ] })";

class EngineTeardown : public ::testing::Test {
  protected:
    // The counters last for the whole process, so each test has to start them from zero.
    void SetUp() override { SceneAsker::asked() = SceneAsker::sawOwnScene() = 0; }
};

}  // namespace

TEST_F(EngineTeardown, HooksOfTheLastSceneStillReachItWhenTheEngineEnds) {
    auto h = std::make_unique<engine::testing::TestHarness>();
    ASSERT_TRUE(h->LoadSceneText(kScene));
    h->Step();
    // Ends the engine inside the test, so that the counters can be read afterwards.
    h.reset();
    EXPECT_EQ(SceneAsker::asked(), 4);  // two objects, OnDisable and OnDestroy each
    EXPECT_EQ(SceneAsker::sawOwnScene(), 4);
}

TEST_F(EngineTeardown, HooksOfAReplacedSceneReachTheOldSceneNotTheNewOne) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kScene));
    h.Step();
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [ { "name": "Fresh" } ] })"));
    // By the time the load returns, all four hooks of the old scene have run.
    EXPECT_EQ(SceneAsker::asked(), 4);
    EXPECT_EQ(SceneAsker::sawOwnScene(), 4);
    EXPECT_NE(h.scene().Find("/Fresh"), nullptr);
}

// Items and characters look up the game master from OnDisable; leaving these scenes used to
// dereference an emptied scene pointer.
TEST(EngineTeardownContent, GameScenesEndWithoutCrashing) {
    for (const char* file :
         {"scenes/worlds/medieval_items.json", "scenes/characters.json", "scenes/game.json"}) {
        SCOPED_TRACE(file);
        // Runs in a child process, so a crash fails this check without ending the test program.
        // Codes 3 and 4 mark a failed load. The inner block destroys the harness before exit(0),
        // because std::exit does not destroy local objects and the teardown would go untested.
        EXPECT_EXIT(
            {
                {
                    engine::testing::TestHarness h;
                    if (!h.LoadScene(file)) std::exit(3);
                    h.Advance(0.5f);
                    if (!h.LoadSceneText(R"({ "objects": [] })")) std::exit(4);
                    if (!h.LoadScene(file)) std::exit(3);
                    h.Step();
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
