/*
 * Drives the kiosk scene through one visit: the start screen, four keys, the end screen and the
 * button that begins again. Load has to run first, because it fills the pointers that the other
 * helpers read. Pressing the end button replaces the scene's state, so the test fetches those
 * pointers again before it goes on.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/demo/demoMorvane.h"
#include "game/director/Events.h"
#include "tests/support/GameSceneTest.h"

namespace game {
namespace {

class KioskDemoTest : public testsupport::GameSceneTest {
  protected:
    void Load() {
        engine::Application::setScreenSize(1280, 720);
        ASSERT_TRUE(h.LoadScene("scenes/kiosk.json"));
        h.Step(2);
        gm = GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        demo = h.scene().FindObjectOfType<demoMorvane>(true);
        ASSERT_NE(demo, nullptr);
    }
    engine::SceneObject* Obj(const char* path) { return h.scene().Find(path, true); }
    // The button sits on the same object as the end picture. It is looked up through demo on each
    // call, so it follows demo when that is fetched again.
    engine::Button* Restart() { return demo->imgEnd->gameObject().GetComponent<engine::Button>(); }
    // A book key collected, as the character's trigger counts it.
    void CollectKey() {
        // Both the running count and its stored copy change, which gives the restart something to
        // erase. The step lets the scene react to the new count.
        gm->incrementChaves(1);
        AppPrefs::SetInt("_chvsTtl_", gm->chavesTotal);
        h.Step();
    }

    demoMorvane* demo = nullptr;
};

TEST_F(KioskDemoTest, TheDemoEndsOnTheFourthKeyAndItsButtonStartsANewGame) {
    Load();
    EXPECT_TRUE(Obj("/KioskCanvas/Start_Menu")->activeSelf());
    Obj("/KioskCanvas/Start_Menu")->GetComponent<engine::Button>()->Press();
    h.Advance(1.0f);
    // About half the opacity is left after one second, so the fade takes about two; the next 1.1
    // seconds carry it past its end.
    EXPECT_NEAR(demo->imgStart->color.a, 0.5f, 0.05f);
    h.Advance(1.1f);
    EXPECT_FALSE(Obj("/KioskCanvas/Start_Menu")->activeSelf());

    for (int key = 1; key <= 3; ++key) CollectKey();
    h.Advance(0.5f);
    EXPECT_FALSE(Obj("/KioskCanvas/Fim_Menu")->activeSelf()) << "three keys still play";
    CollectKey();
    EXPECT_TRUE(Obj("/KioskCanvas/Fim_Menu")->activeSelf());
    EXPECT_TRUE(gm->events->changeScene);  // movement locked
    EXPECT_FALSE(Restart()->enabled());    // not before the screen is up
    h.Advance(2.1f);
    EXPECT_FLOAT_EQ(demo->imgEnd->color.a, 1.0f);
    ASSERT_TRUE(Restart()->enabled());

    Restart()->Press();
    h.Step(2);
    // The pointers from before the press belong to the old game, so both are taken anew.
    gm = GameMaster::Instance();
    demo = h.scene().FindObjectOfType<demoMorvane>(true);
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(Obj("/KioskCanvas/Start_Menu")->activeSelf());
    EXPECT_FALSE(Obj("/KioskCanvas/Fim_Menu")->activeSelf());
    EXPECT_EQ(gm->chavesTotal, 0);
    EXPECT_FALSE(AppPrefs::HasKey("_chvsTtl_"));
}

}  // namespace
}  // namespace game
