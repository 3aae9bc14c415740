#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "game/core/WORLD.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "tests/support/DemoSceneTest.h"

namespace testsupport {

// A world of the shipped game played through its solution: the start's trip is over when the
// test begins, the world is entered through its book list entry, items are taken, carried and
// put down, and Orvik walks by tapping the ground.
class WorldSceneTest : public DemoSceneTest {
  protected:
    // `root` is the world root's name ("Detetive"), which padlock names are looked up under.
    explicit WorldSceneTest(std::string root, engine::testing::TestHarness::Options options = {})
        : DemoSceneTest(std::move(options)), root_(std::move(root)) {}

    // Lets the start's world change finish.
    void SetUp() override;

    // Items move under the padlock that holds them: each is looked up once, by its first path.
    engine::SceneObject* Item(const char* path);
    engine::Vector3 ItemPos(const char* path);
    // A tap on the item; its picture, if it was taken.
    game::MoveObjectsUI* Take(const char* item);
    // The carried picture is dragged to `spot` and let go there.
    void PutAt(engine::Vector3 spot);
    // A tap on the ground; waits until Orvik's walk has ended and `settle` seconds more.
    void WalkTo(engine::Vector3 at, float settle = 1.5f);

    game::CadeadoClass* Padlock(const char* name);
    bool Holds(const char* padlock, const char* item);
    // The book key or medallion of that name is in the backpack.
    bool Collected(const char* key);

  private:
    std::string root_;
    std::map<std::string, engine::SceneObject*> items_;
};

}  // namespace testsupport
