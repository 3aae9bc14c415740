#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"

namespace testsupport {

// A headless game run by its game master: the harness, the master, and touches aimed at world
// points through a camera of the scene.
class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneTest() = default;
    // With harness options of its own (a preference file that outlives a restart, say).
    explicit GameSceneTest(engine::testing::TestHarness::Options options) : h(std::move(options)) {}

    void TearDown() override;

    // An inline room on a `width` x `height` screen; the game master sits on "/Master".
    void LoadRoom(int width, int height, const std::string& json);
    // From now on Screen and TapWorld go through `view`.
    void AimThrough(engine::Camera* view);
    engine::Vector2 Screen(engine::Vector3 world) const;
    // The first frame (the master sets the game up, the grid is scanned), then the game runs, as
    // the splash screen's start would have it.
    void ResumeAfterFirstFrame();
    // Quits the game and starts the same scene again on the same store (a test whose options
    // keep the preferences on disk sees the saved game); the touches aim through the new game
    // master's camera. No frame is stepped.
    void QuitAndRestart();

    engine::testing::TestHarness h;
    game::GameMaster* gm = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace testsupport
