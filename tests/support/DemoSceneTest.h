#pragma once

#include <utility>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "game/core/WORLD.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tests/support/GameSceneTest.h"

namespace testsupport {

// The demo game as it ships: content/scenes/game.json, headless on a 1280 x 720 screen, with
// touches aimed through the game master's camera.
class DemoSceneTest : public GameSceneTest {
  protected:
    static engine::testing::TestHarness::Options SkippingIntro(
        engine::testing::TestHarness::Options options) {
        options.skipIntro = true;
        return options;
    }

    // The splash's logos and intro are skipped, on every start of the game.
    DemoSceneTest() : DemoSceneTest(engine::testing::TestHarness::Options{}) {}
    explicit DemoSceneTest(engine::testing::TestHarness::Options options)
        : GameSceneTest(SkippingIntro(std::move(options))) {}

    void SetUp() override;

    // The demo tests start past the tutorial rooms, as a returning player does; a test of the
    // rooms themselves clears this before SetUp.
    bool startPastTutorial = true;
    // The armour stand's hand hint keeps Orvik still until the stand holds the helmet; tests of
    // other things walk freely without it, a test of the hint sets this before SetUp.
    bool withArmourHint = false;

    engine::SceneObject* Obj(const char* path);
    engine::Vector3 Pos(const char* path);
    // The picture of the item being carried or dragged, if any.
    game::MoveObjectsUI* Picture() const;

    // Touch down at `from`, slide to `to` over `frames` frames (each frame a real move), and
    // stop there with the finger still down.
    void PressAndSlide(engine::Vector3 from, engine::Vector3 to, int frames = 24);
    // The same, then the finger is lifted at `to`.
    void Drag(engine::Vector3 from, engine::Vector3 to, int frames = 24);

    // Steps frames while a fade or a scene change runs (the start's world change, a door).
    void WaitForTransition();
    // Lets the start's world change finish and two seconds more.
    void SettleTheStart();
    // The book list's entry of that name ("Bt_Detetive").
    game::UiWorldButton* BookEntry(const char* name);
    // Travels through the entry as its click does and waits for the arrival and two seconds
    // more; fails unless `world` is then current.
    void Enter(const char* entry, game::WORLD world);
    // Orvik and the walk target jump to a spot; the camera has two seconds to settle there.
    void Stand(engine::Vector3 at);

    // What the world button and the fade will do: the van is left for the barn yard and Orvik
    // (with the walk target) stands at its respawn point. No frame is stepped.
    void SwitchToMedieval();
};

}  // namespace testsupport
