#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/characters/ClimberTrigger.h"
#include "game/characters/LunessaJumpTrigger.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/PassagemTrigger.h"
#include "tests/support/DemoSceneTest.h"

namespace jumpandclimb {
namespace {

using engine::Vector3;
using Jump = game::LunessaJumpTrigger;
using Climb = game::ClimberTrigger;

// ---- Deciding the side and the landing ----

TEST(JumpSide, FlagsDecideTheAxisAndATieKeepsThePreviousSide) {
    struct Case {
        const char* what;
        Vector3 toTarget;
        bool xPos, yPos;
        Jump::Direction previous, expected;
    };
    const float d = 0.70710678f;
    const Case cases[] = {
        {"xPos from straight above still jumps sideways",
         {0, 1, 0},
         true,
         false,
         Jump::Direction::Top,
         Jump::Direction::Back},
        {"xPos from the right",
         {0.2f, -0.98f, 0},
         true,
         false,
         Jump::Direction::Top,
         Jump::Direction::Front},
        {"yPos from the right still jumps up or down",
         {1, 0, 0},
         false,
         true,
         Jump::Direction::Front,
         Jump::Direction::Bottom},
        {"yPos from above",
         {-0.3f, 0.95f, 0},
         false,
         true,
         Jump::Direction::Front,
         Jump::Direction::Top},
        {"xPos wins over yPos",
         {-0.1f, 0.99f, 0},
         true,
         true,
         Jump::Direction::Top,
         Jump::Direction::Back},
        {"no flag, mostly horizontal",
         {0.9f, 0.43f, 0},
         false,
         false,
         Jump::Direction::Top,
         Jump::Direction::Front},
        {"no flag, mostly vertical",
         {0.43f, -0.9f, 0},
         false,
         false,
         Jump::Direction::Front,
         Jump::Direction::Bottom},
        {"no flag, diagonal keeps Top",
         {d, d, 0},
         false,
         false,
         Jump::Direction::Top,
         Jump::Direction::Top},
        {"no flag, diagonal keeps Back",
         {d, -d, 0},
         false,
         false,
         Jump::Direction::Back,
         Jump::Direction::Back},
        {"no flag, zero vector keeps the side",
         {0, 0, 0},
         false,
         false,
         Jump::Direction::Front,
         Jump::Direction::Front},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Jump::DecideDirection(c.toTarget, c.xPos, c.yPos, c.previous), c.expected);
    }
}

TEST(JumpSide, SheLandsBeyondTheFarSideFacingTheWaySheJumps) {
    const engine::Bounds area{{10, 2, 0}, {1, 0.5f, 0}};
    struct Case {
        Jump::Direction from;
        float x, y, facing;
    };
    const Case cases[] = {
        {Jump::Direction::Front, 7.9f, 2.0f, 360.0f},
        {Jump::Direction::Back, 12.1f, 2.0f, 180.0f},
        {Jump::Direction::Top, 10.0f, 0.75f, 90.0f},
        {Jump::Direction::Bottom, 10.0f, 3.25f, 270.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        const Jump::Landing landing = Jump::LandingFor(area, c.from);
        EXPECT_NEAR(landing.x, c.x, 1e-5f);
        EXPECT_NEAR(landing.y, c.y, 1e-5f);
        EXPECT_EQ(landing.directAnim, c.facing);
    }
}

TEST(ClimbSide, OnlyAMostlyVerticalEntryDecides) {
    struct Case {
        const char* what;
        Vector3 toTarget;
        Climb::Direction previous, expected;
    };
    const Case cases[] = {
        {"from below", {0.1f, -0.99f, 0}, Climb::Direction::Top, Climb::Direction::Bottom},
        {"from above", {-0.1f, 0.99f, 0}, Climb::Direction::Bottom, Climb::Direction::Top},
        {"from the side keeps the scene's side",
         {0.99f, 0.1f, 0},
         Climb::Direction::Bottom,
         Climb::Direction::Bottom},
        {"a diagonal keeps it",
         {0.70710678f, 0.70710678f, 0},
         Climb::Direction::Front,
         Climb::Direction::Front},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Climb::DecideDirection(c.toTarget, c.previous), c.expected);
    }
}

// ---- The shipped jump and climb spots ----

// The shipped game with the second character unlocked (as after the medieval boss).
class JumpSpots : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        game::AppPrefs::SetInt("_lunessa_", 1);
        h.Step(3);
        WaitForTransition();
        h.Advance(2.0f);
    }
    engine::SceneObject* Active() const { return gm->activatedPlayer.get(); }
    game::AILerp_Modify* Follower() const { return Active()->GetComponent<game::AILerp_Modify>(); }
    Vector3 At() const { return Active()->transform().position(); }
    // The active character and the walk target jump to a spot.
    void Place(Vector3 at) {
        gm->targetPlayer->transform().setPosition(at);
        Follower()->Teleport(at, true);
        h.Advance(2.0f);
    }
    void SwitchCharacter() {
        gm->events->ChangeCharacter();
        h.Advance(2.0f);
    }
    bool InputBlocked() const { return gm->events->changeScene; }
    // Taps `at` and steps until the walk (and any jump or climb on the way) is over.
    void WalkTo(Vector3 at) {
        h.TapWorld(at);
        for (int i = 0; i < 900; ++i) {
            h.Step();
            if (i > 10 && Follower()->reachedEndOfPath && !InputBlocked()) break;
        }
        h.Advance(0.5f);
    }
    // Taps the tutorial text panel away, as a player does before tapping the world under it.
    void DismissText() {
        for (int i = 0; i < 900 && gm->events->painelTutorialActiveSelf(); ++i) {
            if (i % 30 == 0) gm->events->SkipTutorial();
            h.Step();
        }
        ASSERT_FALSE(gm->events->painelTutorialActiveSelf());
    }
    Jump* JumpAt(const char* padlock) { return Obj(padlock)->GetComponent<Jump>(); }
    void ToJurassic() { ASSERT_NO_FATAL_FAILURE(Enter("Bt_Dinossauro", game::WORLD::Dinossauro)); }
    // The grid area of the node under a point; 0 where it is blocked.
    std::uint32_t AreaAt(float x, float y) {
        const engine::GridGraph& grid = h.scene().system<engine::PathfindingService>().graph();
        const engine::NodeIndex n = grid.CellAt(engine::Vector2{x, y});
        return n == engine::kNoNode || !grid.IsWalkable(n) ? 0u : grid.Area(n);
    }
    static float Planar(Vector3 a, Vector3 b) {
        return Vector3::Distance({a.x, a.y, 0}, {b.x, b.y, 0});
    }
};

// Both landings of every shipped spot lie on open ground outside it, and while Orvik plays
// only the bridge (once down) or the climb joins the two sides of a jump.
TEST_F(JumpSpots, EveryLandingIsOpenGroundAndOnlyLunessaCrossesTheGaps) {
    struct Spot {
        bool jurassic;
        const char* padlock;
        Jump::Direction near, far;
    };
    const Spot spots[] = {
        {false, "/Medieval/Cadeado_Lunessa_Cozinha", Jump::Direction::Back, Jump::Direction::Front},
        {true, "/Dinossauro/Cadeado_Lunessa_Lava", Jump::Direction::Bottom, Jump::Direction::Top},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.padlock);
        if (spot.jurassic) {
            ToJurassic();
        } else {
            SwitchToMedieval();
            h.Step(3);
        }
        const engine::Bounds box =
            Obj(spot.padlock)->GetComponent<engine::BoxCollider2D>()->bounds();
        const Jump::Landing there = Jump::LandingFor(box, spot.near);
        const Jump::Landing back = Jump::LandingFor(box, spot.far);
        for (const Jump::Landing& l : {there, back})
            EXPECT_FALSE(box.Contains2D({l.x, l.y, 0})) << l.x << ", " << l.y;
        ASSERT_NE(AreaAt(there.x, there.y), 0u);
        ASSERT_NE(AreaAt(back.x, back.y), 0u);
        EXPECT_NE(AreaAt(there.x, there.y), AreaAt(back.x, back.y)) << "Orvik gets across";
        SwitchCharacter();
        ASSERT_EQ(Active(), gm->playerLunessa.get());
        EXPECT_EQ(AreaAt(there.x, there.y), AreaAt(back.x, back.y)) << "she cannot";
        SwitchCharacter();
    }
    const engine::Bounds cliff =
        Obj("/Dinossauro/Escalada_Penhasco")->GetComponent<engine::BoxCollider2D>()->bounds();
    const float up = cliff.center.y + cliff.extents.y + 0.75f;
    const float down = cliff.center.y - cliff.extents.y - 0.75f;
    EXPECT_NE(AreaAt(cliff.center.x, up), 0u);
    EXPECT_EQ(AreaAt(cliff.center.x, up), AreaAt(cliff.center.x, down));
    EXPECT_NE(AreaAt(cliff.center.x, down), AreaAt(Pos("/Dinossauro/Pos_Lava").x, -4.0f))
        << "the ledge is open before the bridge is down";
}

TEST_F(JumpSpots, LunessaJumpsTheStoveGapOntoTheShelfAndTakesKeyOnePointThree) {
    SwitchToMedieval();
    Stand({51.0f, -1.0f, 0});
    engine::SceneObject* barrier = Obj("/Medieval/Cadeado_Lunessa_Cozinha/Barreira_Fogao");

    // Orvik cannot get onto the shelf: the barrier stands while she is out of play.
    EXPECT_TRUE(barrier->activeSelf());
    WalkTo({57.6f, 1.2f, 0});
    EXPECT_LT(At().x, 55.0f);
    Stand({51.0f, -1.0f, 0});

    // The interface's own switch button, on since she is unlocked.
    ASSERT_EQ(gm->changeCharacter.get(),
              Obj("/MainCanvas/Hud/Bt_Personagem")->GetComponent<engine::Button>());
    EXPECT_TRUE(gm->changeCharacter->enabled());
    SwitchCharacter();
    ASSERT_EQ(Active(), gm->playerLunessa.get());
    EXPECT_FALSE(barrier->activeSelf());

    // A tap on the shelf leads her into the gap: she jumps it and lands on its landing point.
    Jump* jump = JumpAt("/Medieval/Cadeado_Lunessa_Cozinha");
    h.TapWorld({58.0f, 1.0f, 0});
    for (int i = 0; i < 600 && !jump->makingJump; ++i) h.Step();
    ASSERT_TRUE(jump->makingJump);
    EXPECT_TRUE(InputBlocked());
    EXPECT_EQ(jump->direction, Jump::Direction::Back);
    // A tap during the jump is undone in the next frame.
    h.Step(5);
    gm->targetPlayer->transform().setPosition({50.0f, -3.0f, 0});
    h.Step(2);
    EXPECT_LT(Planar(gm->targetPlayer->transform().position(), Pos("/Medieval/Pos_Prateleira")),
              1e-3f);
    for (int i = 0; i < 600 && jump->makingJump; ++i) h.Step();
    EXPECT_FALSE(jump->makingJump);
    EXPECT_FALSE(InputBlocked());
    EXPECT_TRUE(gm->targetPlayer->activeSelf());
    EXPECT_LT(Planar(At(), Pos("/Medieval/Pos_Prateleira")), 0.3f);
    EXPECT_NEAR(Active()->transform().localScale().x, 1.0f, 1e-5f);
    // Leaving the gap's padlock switched the button on; landing on the shelf switches it off.
    EXPECT_FALSE(gm->changeCharacter->enabled());

    // On the shelf the key is hers; switching to Orvik there is refused.
    WalkTo(Pos("/Medieval/Chavelivro_1.3lunessa"));
    EXPECT_FALSE(Obj("/Medieval/Chavelivro_1.3lunessa")->activeSelf());
    EXPECT_TRUE(game::AppPrefs::HasKey("Chavelivro_1.3lunessa_chaveLivro_"));
    SwitchCharacter();
    EXPECT_EQ(Active(), gm->playerLunessa.get());

    // She jumps back towards the stove, lands off the shelf and may be switched again. Her
    // first text is let go first: a tap on its panel is for the panel.
    DismissText();
    WalkTo({51.0f, -1.0f, 0});
    EXPECT_EQ(jump->direction, Jump::Direction::Front);
    EXPECT_LT(At().x, 55.0f);
    EXPECT_TRUE(gm->changeCharacter->enabled());
    SwitchCharacter();
    EXPECT_EQ(Active(), gm->playerOrvik.get());
    EXPECT_TRUE(barrier->activeSelf());
}

TEST_F(JumpSpots, LunessaJumpsTheLavaLowersTheBridgeAndOrvikClimbsTheCliff) {
    ToJurassic();
    Stand({35.25f, -4.2f, 0});
    SwitchCharacter();
    ASSERT_EQ(Active(), gm->playerLunessa.get());
    DismissText();  // her first text would catch the taps low on the screen

    // Up over the crack onto the far ledge.
    Jump* jump = JumpAt("/Dinossauro/Cadeado_Lunessa_Lava");
    WalkTo({35.25f, -1.5f, 0});
    EXPECT_EQ(jump->direction, Jump::Direction::Bottom);
    EXPECT_FALSE(jump->makingJump);
    EXPECT_LT(Planar(At(), Pos("/Dinossauro/Pos_Lava")), 0.3f);

    // The plate lets the bridge down; on the ledge she cannot be swapped for Orvik.
    auto* bridge =
        Obj("/Dinossauro/Passagem_ponte_corda/Ponte")->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(bridge->enabled());
    WalkTo(Pos("/Dinossauro/Cadeado_placa_ponte"));
    h.Advance(1.5f);
    EXPECT_FALSE(bridge->enabled());
    SwitchCharacter();
    EXPECT_EQ(Active(), gm->playerLunessa.get());

    // Back over the bridge, off the ledge, and Orvik takes over.
    WalkTo({39.25f, -4.2f, 0});
    EXPECT_LT(At().y, -3.3f);
    SwitchCharacter();
    ASSERT_EQ(Active(), gm->playerOrvik.get());

    // He crosses the bridge and climbs the cliff to the plateau.
    WalkTo({38.5f, -1.5f, 0});
    EXPECT_GT(At().y, -2.4f);
    WalkTo({36.0f, 1.0f, 0});
    EXPECT_LT(Planar(At(), Pos("/Dinossauro/Pos_Penhasco")), 0.3f);
    EXPECT_FALSE(InputBlocked());

    // And down again onto the ledge.
    WalkTo({38.5f, -1.5f, 0});
    EXPECT_EQ(Obj("/Dinossauro/Escalada_Penhasco")->GetComponent<Climb>()->direction,
              Climb::Direction::Top);
    EXPECT_LT(At().y, -0.6f);
    EXPECT_FALSE(InputBlocked());
}

}  // namespace
}  // namespace jumpandclimb
