/*
 * Checks how Orvik's picture, animator and footsteps follow his movement: direction, mirroring and
 * walk state for a table of angles, then what changes when a walk ends, the game pauses or the hub
 * overlay is up. Walks start through the walk target, and the waits are chosen against the room's
 * walking speed of 3 units a second and sleep limit of 2 seconds.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "game/movement/TargetMover_Touch.h"
#include "tests/game/movement/player/PlayerScene.h"

namespace playertest {
namespace {

using engine::Vector3;

class Facing : public PlayerRoom {
  protected:
    // Sends Orvik walking 4 units away along the movement that reads as `facing` degrees.
    void WalkTowards(float facing) {
        // The controller's angles are turned by 180 degrees from the mathematical ones: facing 90
        // gives a = -90 degrees and an offset of (0, -4), straight down, while 360 gives (-4, 0),
        // straight left.
        const float a = (facing - 180.0f) * engine::Mathf::Deg2Rad;
        const Vector3 from = orvik->transform().position();
        Walk(from + Vector3{4.0f * std::cos(a), 4.0f * std::sin(a), 0.0f});
    }
    // Hands the point to the walk target's mover directly, so no tap has to be simulated.
    void Walk(Vector3 to) {
        h.scene().Find("/WalkTarget")->GetComponent<game::TargetMover_Touch>()->UpdatePosition(to);
    }
};

struct FacingCase {
    const char* name;
    float facing;    // degrees of the movement as the controller reads it
    float expected;  // "direction" it must set
    bool mirrored;
    const char* walkState;
};

class FacingTable : public Facing, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingTable, MovementSetsDirectionMirroringAndTheWalkState) {
    const FacingCase& c = GetParam();
    WalkTowards(c.facing);
    // At 3 units a second he covers at most about 0.9 of the 4 units, so he is still walking when
    // checked.
    h.Advance(0.3f);
    ASSERT_TRUE(anim->GetBool("moving"));
    EXPECT_NEAR(anim->GetFloat("direction"), c.expected, 0.05f);
    EXPECT_NEAR(controller->angle, c.expected, 0.05f);
    EXPECT_EQ(sprite->flipX, c.mirrored);
    EXPECT_TRUE(LayerShows(0, c.walkState)) << c.name;
}

// The last four rows bracket the changes of state: side to down between 66 and 68 degrees, up to
// side between 291 and 293.
INSTANTIATE_TEST_SUITE_P(
    Directions, FacingTable,
    ::testing::Values(FacingCase{"straight left", 360.0f, 360.0f, true, "Walk_Left"},
                      FacingCase{"straight down", 90.0f, 90.0f, false, "Walk_Down"},
                      FacingCase{"straight right", 180.0f, 180.0f, false, "Walk_Right"},
                      FacingCase{"straight up", 270.0f, 270.0f, false, "Walk_Up"},
                      FacingCase{"66 degrees", 66.0f, 66.0f, true, "Walk_Left"},
                      FacingCase{"68 degrees", 68.0f, 68.0f, false, "Walk_Down"},
                      FacingCase{"291 degrees", 291.0f, 291.0f, false, "Walk_Up"},
                      FacingCase{"293 degrees", 293.0f, 293.0f, true, "Walk_Left"}),
    [](const ::testing::TestParamInfo<FacingCase>& info) {
        // GoogleTest does not accept spaces in parameter names, so "66 degrees" becomes
        // "66_degrees".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(Facing, TheWalkEndsStandingFacingTheWayItWentWithFootstepsStopped) {
    Walk({-3, 0, 0});
    h.Advance(0.3f);
    EXPECT_TRUE(controller->audioPasso);
    EXPECT_TRUE(Steps().isPlaying());
    // Must be running here, or the check after the walk would not show that it was stopped.
    ASSERT_TRUE(controller->passosCoroutine.running());

    h.Advance(1.5f);  // 3 units at 3 units a second
    EXPECT_TRUE(follower->reachedEndOfPath);
    EXPECT_FALSE(anim->GetBool("moving"));
    EXPECT_FALSE(controller->audioPasso);
    EXPECT_FALSE(controller->passosCoroutine.running());
    EXPECT_TRUE(sprite->flipX);
    EXPECT_TRUE(LayerShows(0, "Idle_Side"));
    EXPECT_NEAR(orvik->transform().position().x, -3.0f, 0.01f);
}

TEST_F(Facing, ASingleFootstepClipPlaysNothing) {
    // The room supplies three clips; the check on "moving" below shows that the silence is not
    // just Orvik standing still.
    audio->passoClips.resize(1);
    Walk({3, 0, 0});
    h.Advance(0.5f);
    EXPECT_TRUE(anim->GetBool("moving"));
    EXPECT_FALSE(Steps().isPlaying());
}

TEST_F(Facing, PauseFreezesTheAnimationAndTheNextResumeStepThawsIt) {
    gm->pause();
    EXPECT_EQ(anim->speed, 0.0f);
    h.Step(5);
    EXPECT_EQ(anim->speed, 0.0f);
    gm->resume();
    EXPECT_EQ(anim->speed, 1.0f);
}

TEST_F(Facing, TheHubOverlayKeepsOnlyTheWalkAnimation) {
    gm->mainMenu();
    h.Advance(3.0f);  // longer than the sleep limit
    EXPECT_FALSE(controller->sleeping);
    Walk({0, -3, 0});
    h.Advance(0.3f);
    EXPECT_TRUE(anim->GetBool("moving"));
    EXPECT_NEAR(anim->GetFloat("direction"), 90.0f, 0.05f);
    h.Advance(1.5f);
    EXPECT_FALSE(anim->GetBool("moving"));
    EXPECT_FALSE(controller->passosCoroutine.running());
}

}  // namespace
}  // namespace playertest
