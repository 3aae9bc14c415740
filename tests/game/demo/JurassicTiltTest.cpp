#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/InputAccelerometer.h"
#include "tests/support/DemoSceneTest.h"

namespace jurassictilt {
namespace {

using engine::InputFeed;
using engine::KeyCode;
using engine::Vector3;

// The boulder in the shipped game's Jurassic cave, tilted with the arrow keys as on the desktop.
class JurassicTilt : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        SettleTheStart();
        ASSERT_NO_FATAL_FAILURE(Enter("Bt_Dinossauro", game::WORLD::Dinossauro));
    }
    void TearDown() override {
        InputFeed::Key(KeyCode::RightArrow, false);
        InputFeed::Key(KeyCode::LeftArrow, false);
        DemoSceneTest::TearDown();
    }
    void HoldKey(KeyCode key, float seconds) {
        InputFeed::Key(key, true);
        h.Advance(seconds);
        InputFeed::Key(key, false);
        h.Step(2);
    }
    void WalkTo(Vector3 at) {
        h.TapWorld(at);
        auto* follower = gm->playerOrvik->GetComponent<game::AILerp_Modify>();
        for (int i = 0; i < 600; ++i) {
            h.Step();
            if (i > 10 && follower->reachedEndOfPath) break;
        }
        h.Advance(0.5f);
    }
    bool Walkable(Vector3 at) {
        const auto& grid = h.scene().system<engine::PathfindingService>().graph();
        const engine::NodeIndex n = grid.CellAt({at.x, at.y});
        return n != engine::kNoNode && grid.IsWalkable(n);
    }
};

TEST_F(JurassicTilt, TiltingRightRollsTheBoulderOffTheNicheAndOrvikTakesTheCaveKey) {
    const char* key = "/Dinossauro/Chavelivro_2.1caverna";
    const Vector3 niche = Pos(key);
    const Vector3 start = Pos("/Dinossauro/Pedra_Rolante");
    Stand({17.0f, -0.6f, 0});
    const int keysBefore = gm->chavesTotal;

    // Blocked: the walk ends short of the niche and the key stays.
    WalkTo(niche + Vector3{0, -0.1f, 0});
    EXPECT_FALSE(Walkable(niche));
    EXPECT_TRUE(Obj(key)->activeSelf());

    // The boulder rolls only rightwards.
    HoldKey(KeyCode::LeftArrow, 1.0f);
    EXPECT_NEAR(Pos("/Dinossauro/Pedra_Rolante").x, start.x, 0.01f);
    HoldKey(KeyCode::RightArrow, 2.0f);
    const Vector3 rolled = Pos("/Dinossauro/Pedra_Rolante");
    EXPECT_GT(rolled.x, start.x + 1.5f);
    EXPECT_FLOAT_EQ(rolled.y, start.y);
    EXPECT_LT(rolled.x, Pos("/Dinossauro/Pedra_Batente").x);  // its stop holds it
    h.Advance(1.0f);
    EXPECT_NEAR(Pos("/Dinossauro/Pedra_Rolante").x, rolled.x, 0.01f);  // it rests untilted

    // The grid follows the boulder: the niche opens and the walk reaches the key.
    EXPECT_TRUE(Walkable(niche));
    WalkTo(niche + Vector3{0, -0.1f, 0});
    EXPECT_FALSE(Obj(key)->activeSelf());
    EXPECT_EQ(gm->chavesTotal, keysBefore + 1);
}

TEST_F(JurassicTilt, TheEggTiltedOutOfItsCreviceCanBeTakenToTheNest) {
    const char* egg = "/Dinossauro/Item_Ovo";
    Stand({37.25f, 0.75f, 0});  // on the plateau, where the climb arrives
    const Vector3 stuck = Pos(egg);
    h.TapWorld(stuck);  // the rock in front takes the tap
    h.Step(2);
    EXPECT_EQ(Picture(), nullptr);

    HoldKey(KeyCode::RightArrow, 1.0f);  // it slides only leftwards
    EXPECT_NEAR(Pos(egg).x, stuck.x, 0.01f);
    HoldKey(KeyCode::LeftArrow, 1.0f);
    const Vector3 out = Pos(egg);
    EXPECT_LT(out.x, stuck.x - 1.0f);
    EXPECT_FLOAT_EQ(out.y, stuck.y);

    h.TapWorld(out);
    h.Step(2);
    ASSERT_NE(Picture(), nullptr);
    auto* nest = Obj("/Dinossauro/Cadeado_ninho")->GetComponent<game::CadeadoClass>();
    EXPECT_TRUE(nest->GetBlockPassage());  // the mother's wing lies over it
    Drag(Picture()->transform().position(), Pos("/Dinossauro/Cadeado_ninho"));
    h.Advance(2.5f);
    ASSERT_TRUE(nest->hasPlacedObject());
    EXPECT_EQ(nest->placedObject.get(), Obj(egg));
    EXPECT_FALSE(nest->GetBlockPassage());
    EXPECT_NEAR(Obj(egg)->transform().localEulerAngles().z, 90.0f, 0.5f);  // on its side
    // Held there, it no longer tilts.
    EXPECT_FALSE(Obj(egg)->GetComponent<game::InputAccelerometer>()->enabled());
    const Vector3 placed = Pos(egg);
    HoldKey(KeyCode::LeftArrow, 1.0f);
    EXPECT_NEAR(Pos(egg).x, placed.x, 0.01f);
}

}  // namespace
}  // namespace jurassictilt
