/*
 * Tests the camera rig that follows the hero: its dead zone, look-ahead, limiting box, focus
 * glide, zoom and correction for the screen's shape. A test first calls Load, which sets the
 * screen size and builds the room, then places the hero, sets the animator's "direction" and
 * "moving" values and lets frames pass. The follow reads these and moves the rig, while zooms
 * change the size of the camera under it. Sizes and the dead zone are scaled by the canvas's
 * reference aspect divided by the screen's, so the expected numbers depend on the size given to
 * Load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/movement/BoundCamera.h"

namespace playertest {
namespace {

using engine::Vector3;

// A hero with the content's animator (no controller of his own, so the test sets "direction"
// and "moving"), the camera rig at the origin inside the box [-5, 5] x [-2, 2], and a main
// canvas whose reference resolution is 1280 x 720 (16:9).
const char* kCameraRoom = R"({
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "playerOrvik": "/Hero", "cam": "/Rig/Camera", "mainCanvas": "/Canvas" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                        { "type": "CanvasScaler", "referenceResolution": [1280, 720] } ] },
    { "name": "Hero", "children": [
        { "name": "Sprite", "components": [ { "type": "SpriteRenderer" },
                                            { "type": "Animator", "controller": "anim/orvik" } ] } ] },
    { "name": "Rig", "components": [
        { "type": "BoundCamera", "smoothTimeX": 0.2, "smoothTimeY": 0.2, "bounds": true,
          "minCameraPos": [-5, -2, 0], "maxCameraPos": [5, 2, 0], "modValueCamera": 2,
          "movementThreshold": 1, "smoothFocus": 2 } ],
      "children": [ { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                      "components": [ { "type": "Camera", "orthographicSize": 5 } ] } ] }
  ]
})";

class CameraFollow : public ::testing::Test {
  protected:
    void Load(int screenWidth = 1280, int screenHeight = 720) {
        // Comes before the scene is loaded, so the first frame already corrects zoom and dead zone
        // for this shape. The size is set through a static function, not on the harness, so Load
        // sets it anew for each test.
        engine::Application::setScreenSize(screenWidth, screenHeight);
        ASSERT_TRUE(h.LoadSceneText(kCameraRoom));
        gm = h.scene().Find("/Master")->GetComponent<game::GameMaster>();
        hero = &h.scene().Find("/Hero")->transform();
        anim = h.scene().Find("/Hero/Sprite")->GetComponent<engine::Animator>();
        follow = h.scene().Find("/Rig")->GetComponent<game::BoundCamera>();
        cam = h.scene().Find("/Rig/Camera")->GetComponent<engine::Camera>();
        h.Step();
        gm->resume();
    }
    // Left empty because the screen size differs between tests; each one has to call Load itself
    // before it uses the pointers below.
    void SetUp() override {}

    // The follow moves the parent object, which stays at z = 0; the camera hangs under it at z =
    // -10.
    Vector3 Rig() const { return follow->transform().position(); }
    void Walking(float direction, bool moving = true) {
        anim->SetFloat("direction", direction);
        anim->SetBool("moving", moving);
    }
    // Average change of the camera size per second, negative when zooming in. The zoom must still
    // be running after the last frame, or idle frames would lower the result.
    float SizeRate(int frames) {
        const float before = cam->orthographicSize;
        h.Step(frames);
        return (cam->orthographicSize - before) / (static_cast<float>(frames) * h.dt());
    }

    engine::testing::TestHarness h;
    game::GameMaster* gm = nullptr;
    engine::Transform* hero = nullptr;
    engine::Animator* anim = nullptr;
    game::BoundCamera* follow = nullptr;
    engine::Camera* cam = nullptr;
};

TEST_F(CameraFollow, InsideTheDeadZoneTheRigStaysStill) {
    Load();
    // The distance is about 1.27, more than the threshold of 1, yet neither axis exceeds it: the
    // dead zone is measured per axis.
    hero->setPosition({0.9f, -0.9f, 0});
    h.Advance(2.0f);
    EXPECT_EQ(Rig(), (Vector3{0, 0, 0}));
}

TEST_F(CameraFollow, LeavingTheDeadZoneStandingStillClosesInOnlyUntilBackInside) {
    Load();
    hero->setPosition({1.5f, 0, 0});
    h.Advance(2.0f);
    const Vector3 settled = Rig();
    // It moved while the next smoothed step still left the hero outside the dead zone, so it
    // stops at the zone's edge.
    EXPECT_GT(settled.x, 0.3f);
    EXPECT_GE(1.5f - settled.x, 1.0f);
    EXPECT_LT(1.5f - settled.x, 1.1f);
    // Another second without any change shows that the rig has really stopped and is not just
    // slowing down.
    h.Advance(1.0f);
    EXPECT_EQ(Rig(), settled);
}

TEST_F(CameraFollow, WhileWalkingTheRigFollowsAllTheWayWithTheLookAhead) {
    Load();
    hero->setPosition({1.5f, 0.5f, 0});
    Walking(180.0f);  // right: the goal is 2 units ahead
    h.Advance(3.0f);
    EXPECT_NEAR(Rig().x, 3.5f, 0.02f);
    EXPECT_NEAR(Rig().y, 0.5f, 0.02f);
    EXPECT_TRUE(follow->actvMoveCamera);
}

TEST_F(CameraFollow, TheBoxHoldsTheRigWhileFollowing) {
    Load();
    // Facing down, the goal is (20, -11), far outside the box on both axes, so the rig ends
    // exactly on the corner (5, -2).
    hero->setPosition({20, -9, 0});
    Walking(90.0f);
    h.Advance(3.0f);
    EXPECT_EQ(Rig(), (Vector3{5, -2, 0}));
}

struct LookAhead {
    float direction;
    Vector3 goal;  // for the hero at (1, 1) and a look-ahead of 2
};

// The direction splits into sectors: 0 or less gives no look-ahead, then down up to 113, right up
// to 203, up to 293 upwards, and left from there. The cases sit on both sides of each border, as a
// border value belongs to the next sector. "moving" is not set, so the goal depends on the
// direction alone.
TEST_F(CameraFollow, LookAheadByDirection) {
    Load();
    hero->setPosition({1, 1, 0});
    const LookAhead cases[] = {
        {0.0f, {1, 1, 0}},    {-5.0f, {1, 1, 0}},   {0.5f, {1, -1, 0}},   {90.0f, {1, -1, 0}},
        {112.9f, {1, -1, 0}}, {113.0f, {3, 1, 0}},  {202.9f, {3, 1, 0}},  {203.0f, {1, 3, 0}},
        {292.9f, {1, 3, 0}},  {293.0f, {-1, 1, 0}}, {360.0f, {-1, 1, 0}},
    };
    for (const LookAhead& c : cases) {
        anim->SetFloat("direction", c.direction);
        EXPECT_EQ(follow->MoveSide(), c.goal) << "direction " << c.direction;
    }
}

TEST_F(CameraFollow, FocusPlayerJumpsToTheGoalClampedEvenWithoutBounds) {
    Load();
    follow->bounds = false;
    hero->setPosition({4, 0, 0});
    anim->SetFloat("direction", 150.0f);  // right: goal (6, 0)
    // No frame passes before the check: the jump happens inside the call, and x = 6 is cut to 5
    // although bounds is off.
    follow->FocusPlayer();
    EXPECT_EQ(Rig(), (Vector3{5, 0, 0}));
}

TEST_F(CameraFollow, AFocusGlidesPastTheBox) {
    Load();
    follow->focusPos = {12, 6, -10};
    follow->focusing = true;
    h.Advance(4.0f);
    EXPECT_GT(Rig().x, 9.0f);
    EXPECT_GT(Rig().y, 4.0f);
    EXPECT_EQ(Rig().z, 0.0f);  // the focus point takes the rig's depth
    // released, the follow clamps again
    follow->focusing = false;
    // A single frame is enough, since the box is applied at once and not approached smoothly.
    h.Step();
    EXPECT_LE(Rig().x, 5.0f);
    EXPECT_LE(Rig().y, 2.0f);
}

TEST_F(CameraFollow, ZoomingInRunsAt175AndZoomingOutAt075ByDefault) {
    Load();
    cam->orthographicSize = 5;
    // A speed of 0 selects the default. Going from 5 to 4 at 1.75 a second takes about 0.57 s, so
    // the extra second below is ample.
    follow->ChangeZoomFunct(4, 0);
    EXPECT_NEAR(SizeRate(30), -1.75f, 1e-3f);
    h.Advance(1.0f);
    EXPECT_EQ(cam->orthographicSize, 4.0f);
    EXPECT_FALSE(follow->zoomCoroutine.running());

    cam->orthographicSize = 3;
    follow->ChangeZoomFunct(4, 0);
    EXPECT_NEAR(SizeRate(30), 0.75f, 1e-3f);
    // From 3 to 4 at 0.75 a second takes about 1.33 s.
    h.Advance(1.5f);
    EXPECT_EQ(cam->orthographicSize, 4.0f);

    cam->orthographicSize = 3;
    follow->ChangeZoomFunct(4, 3);  // a given speed is used as it is
    EXPECT_NEAR(SizeRate(10), 3.0f, 1e-3f);
}

TEST_F(CameraFollow, AWiderScreenShrinksZoomGoalsAndTheDeadZone) {
    Load(1920, 720);  // 8:3 against the canvas's 16:9
    // 16:9 divided by 8:3 is 2/3, so a zoom goal of 4 becomes about 2.67.
    const float k = (1280.0f / 720.0f) / (1920.0f / 720.0f);
    EXPECT_FLOAT_EQ(follow->CalcRatioZoom(4), 4 * k);
    EXPECT_FLOAT_EQ(follow->movementThreshold, k);
    follow->ChangeZoomFunct(4, 0);
    h.Advance(4.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4 * k);
    hero->setPosition({0.8f, 0, 0});  // inside a dead zone of 1, outside one of 2/3
    h.Advance(0.5f);
    EXPECT_GT(Rig().x, 0.0f);
}

TEST_F(CameraFollow, ANarrowerScreenGrowsThem) {
    Load(960, 720);  // 4:3
    // 16:9 divided by 4:3 is 4/3, so a goal of 4 becomes about 5.33.
    const float k = (1280.0f / 720.0f) / (960.0f / 720.0f);
    EXPECT_FLOAT_EQ(follow->CalcRatioZoom(4), 4 * k);
    EXPECT_FLOAT_EQ(follow->movementThreshold, k);
    hero->setPosition({1.2f, 0, 0});  // outside a dead zone of 1, inside one of 4/3
    h.Advance(0.5f);
    EXPECT_EQ(Rig().x, 0.0f);
}

TEST_F(CameraFollow, APortraitScreenIsCorrectedAsFourThirds) {
    Load(720, 1280);
    // The screen's real aspect of 9:16 would give a factor of about 3.16; the correction stops at
    // 4:3, which gives 4/3.
    const float k = (1280.0f / 720.0f) / (4.0f / 3.0f);
    EXPECT_FLOAT_EQ(follow->CalcRatioZoom(4), 4 * k);
    EXPECT_FLOAT_EQ(follow->movementThreshold, k);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5 * k);  // the scene's size is corrected too
}

// The box [-5, 5] x [-2, 2] with the camera's size 5 on the reference 16:9 screen lets the view
// show x -13.9 .. 13.9, y -7 .. 7: that room is what every screen shape keeps to.
constexpr float kRoomHalfWidth = 5.0f + 5.0f * 16.0f / 9.0f;
// The box's 2 units of travel plus the camera's half height of 5.
constexpr float kRoomHalfHeight = 7.0f;

struct Shape {
    int width, height;
};

// Runs the same corner check once for each screen shape listed below.
class CameraShapes : public CameraFollow, public ::testing::WithParamInterface<Shape> {};

// The rig's limits must change with the view's size to keep the same room visible. At 1024 x 768
// the half height is about 6.67, so the rig may only go down to y = -0.33; at 720 x 1280 the half
// width is 3.75, so it may go right to about x = 10.14.
TEST_P(CameraShapes, TheViewReachesTheRoomsCornerWithoutShowingPastIt) {
    Load(GetParam().width, GetParam().height);
    hero->setPosition({12, -6, 0});  // near the bottom right corner
    Walking(90.0f);                  // down
    h.Advance(4.0f);
    const engine::Bounds view = cam->viewBounds();
    EXPECT_NEAR(view.max().x, kRoomHalfWidth, 1e-3f);
    EXPECT_NEAR(view.min().y, -kRoomHalfHeight, 1e-3f);
    // The sides away from the hero must stay inside the room too.
    EXPECT_GE(view.min().x, -kRoomHalfWidth - 1e-3f);
    EXPECT_LE(view.max().y, kRoomHalfHeight + 1e-3f);
    EXPECT_TRUE(view.Contains2D(hero->position()));
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraShapes,
                         ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{2560, 1080},
                                           Shape{720, 1280}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique, so a shape may be listed only once.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(CameraFollow, OnTheReferenceScreenTheBoxIsUsedAsAuthored) {
    Load();
    engine::Vector3 lo, hi;
    follow->EffectiveBox(lo, hi);
    EXPECT_EQ(lo, follow->minCameraPos);
    EXPECT_EQ(hi, follow->maxCameraPos);
}

TEST_F(CameraFollow, AResizeCorrectsTheZoomAndBringsTheViewBackOntoTheHero) {
    Load();
    hero->setPosition({-12, 0, 0});
    h.Advance(2.0f);  // the rig has closed in up to the box's edge
    ASSERT_EQ(Rig().x, -5.0f);

    // The half width drops from 8.89 to 3.75. From x = -5 the view would end at -8.75 and lose the
    // hero at -12, so the rig has to move within the single frame that follows.
    engine::Application::setScreenSize(720, 1280);
    h.Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, follow->CalcRatioZoom(5));
    EXPECT_FLOAT_EQ(follow->movementThreshold, follow->CalcRatioZoom(1));
    EXPECT_TRUE(cam->viewBounds().Contains2D(hero->position()));

    // A zoom under way takes up the new shape's goal.
    follow->ChangeZoomFunct(4, 0);
    // Short enough to leave the zoom from about 6.67 to 5.33 unfinished when the screen changes
    // again.
    h.Advance(0.2f);
    engine::Application::setScreenSize(1024, 768);
    h.Advance(4.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, follow->CalcRatioZoom(4));
    EXPECT_TRUE(cam->viewBounds().Contains2D(hero->position()));
}

TEST_F(CameraFollow, AStoppedFollowLeavesTheRigAlone) {
    Load();
    follow->SetEnabled(false);
    // Well outside the dead zone, so an enabled follow would move the rig.
    hero->setPosition({4, 0, 0});
    h.Advance(1.0f);
    EXPECT_EQ(Rig(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace playertest
