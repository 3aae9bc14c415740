/*
 * Holds the shared steps of game tests: load an inline room or restart the game, and route world
 * touches through a chosen camera. AimThrough must come before Screen, which uses that camera
 * unchecked.
 */
#include "tests/support/GameSceneTest.h"

#include "engine/base/Application.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// The hook is shared and captures this fixture, so it must not outlive the test.
void GameSceneTest::TearDown() { engine::testing::TestHarness::worldToScreen() = nullptr; }

void GameSceneTest::LoadRoom(int width, int height, const std::string& json) {
    engine::Application::setScreenSize(width, height);
    ASSERT_TRUE(h.LoadSceneText(json));
    gm = h.scene().Find("/Master")->GetComponent<game::GameMaster>();
}

void GameSceneTest::AimThrough(engine::Camera* view) {
    camera = view;
    engine::testing::TestHarness::worldToScreen() = [this](engine::Vector3 w) { return Screen(w); };
}

engine::Vector2 GameSceneTest::Screen(engine::Vector3 world) const {
    return camera->WorldToScreenPoint(world).xy();
}

void GameSceneTest::ResumeAfterFirstFrame() {
    h.Step();
    gm->resume();
}

void GameSceneTest::QuitAndRestart() {
    h.engine().Shutdown();
    h.Restart();
    // The old master belonged to the game that was shut down, so the pointer is fetched again.
    gm = game::GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    AimThrough(gm->cam.get());
}

}  // namespace testsupport
