/*
 * Checks how rectangles are placed from anchors, pivot, size and canvas scale, for overlay
 * canvases and for one attached to a camera. Most tests set a screen size, load a small JSON
 * scene, run a frame and compare world corners with values worked out by hand. On an overlay
 * canvas world units are screen pixels, with the origin at the lower left. Others change a
 * transform, a parent or the screen size and check which results show at once and which are in
 * place after the next frame. The scale factor is also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestHarness;

namespace {

// Gives null for a path that finds nothing, which expectCorners reports as a failure. Tests that
// use the pointer directly rely on the path being right.
RectTransform* rt(TestHarness& h, const char* path) {
    auto* o = h.scene().Find(path);
    return o ? o->GetComponent<RectTransform>() : nullptr;
}

// Compares the lower left corner (index 0) and the upper right one (index 2), which is enough for
// rectangles that are not rotated. The ASSERT leaves only this helper, so the calling test goes on
// with its next check.
void expectCorners(RectTransform* r, Vector2 lo, Vector2 hi) {
    ASSERT_NE(r, nullptr);
    Vector3 c[4];
    r->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, lo.x, 1e-3f) << r->gameObject().name();
    EXPECT_NEAR(c[0].y, lo.y, 1e-3f) << r->gameObject().name();
    EXPECT_NEAR(c[2].x, hi.x, 1e-3f) << r->gameObject().name();
    EXPECT_NEAR(c[2].y, hi.y, 1e-3f) << r->gameObject().name();
}

// An 800 x 600 overlay canvas with a child of each anchoring kind.
const char* kAnchors =
    R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
  "children": [
    { "name": "Centre", "components": [ { "type": "RectTransform", "sizeDelta": [100, 50], "anchoredPosition": [10, 20] } ] },
    { "name": "TopRight", "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
        "sizeDelta": [80, 40], "anchoredPosition": [-5, -5] } ] },
    { "name": "Stretch", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
        "sizeDelta": [-20, -10], "anchoredPosition": [0, 0] } ],
      "children": [ { "name": "Inner", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "sizeDelta": [30, 30], "anchoredPosition": [5, 5] } ] } ] },
    { "name": "Scaled", "scale": [2, 2, 1], "components": [ { "type": "RectTransform", "sizeDelta": [10, 10], "pivot": [0, 0] } ] } ] } ] })";

}  // namespace

TEST(Layout, AnchorsPivotAndSizesPlaceRectangles) {
    TestHarness h;
    engine::Application::setScreenSize(800, 600);
    ASSERT_TRUE(h.LoadSceneText(kAnchors));
    h.Step();
    expectCorners(rt(h, "Canvas"), {0, 0}, {800, 600});
    // The centre is (400 + 10, 300 + 20) = (410, 320), with half of 100 x 50 on each side.
    expectCorners(rt(h, "Canvas/Centre"), {360, 295}, {460, 345});
    // Anchor and pivot are both the upper right corner, so the offset of -5 puts that corner at
    // (795, 595), and the size extends left and down from it.
    expectCorners(rt(h, "Canvas/TopRight"), {715, 555}, {795, 595});
    // Stretched over the lower half, 10 px in from the sides and 5 px from top and bottom.
    expectCorners(rt(h, "Canvas/Stretch"), {10, 5}, {790, 295});
    // Children are placed from their parent's rectangle and not from the canvas: (10, 5) plus the
    // offset (5, 5) gives (15, 10).
    expectCorners(rt(h, "Canvas/Stretch/Inner"), {15, 10}, {45, 40});
    // The pivot is the lower left corner, so it stays on the canvas centre while the scale of 2
    // turns 10 units into 20.
    expectCorners(rt(h, "Canvas/Scaled"), {400, 300}, {420, 320});
    // With stretched anchors sizeDelta is added to the span between them: 800 - 20 = 780.
    EXPECT_EQ(rt(h, "Canvas/Stretch")->rect().width, 780);
}

TEST(Layout, AnchoredPositionsSurviveAScreenResizeAndFollowTransformMoves) {
    TestHarness h;
    engine::Application::setScreenSize(800, 600);
    ASSERT_TRUE(h.LoadSceneText(kAnchors));
    h.Step();
    engine::Application::setScreenSize(1000, 500);
    h.Step();
    // The offset to the upper right corner is kept: 1000 - 5 = 995 and 500 - 5 = 495.
    expectCorners(rt(h, "Canvas/TopRight"), {915, 455}, {995, 495});
    // The lower half is now 250 high, so the height is 250 - 10 = 240, from 5 to 245.
    expectCorners(rt(h, "Canvas/Stretch"), {10, 5}, {990, 245});
    expectCorners(rt(h, "Canvas/Stretch/Inner"), {15, 10}, {45, 40});

    // Moving the transform (a dragged picture) moves the anchored position with it.
    RectTransform* centre = rt(h, "Canvas/Centre");
    centre->transform().setPosition({600, 100, 0});
    // The canvas centre is now (500, 250), so a position of (600, 100) reads back as (100, -150).
    // No frame runs in between.
    EXPECT_NEAR(centre->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(centre->anchoredPosition().y, -150, 1e-3f);
    centre->setAnchoredPosition({0, 0});
    EXPECT_NEAR(centre->transform().position().x, 500, 1e-3f);
    // The position already holds before this frame. The frame's own layout must not bring back the
    // earlier place.
    h.Step();
    EXPECT_NEAR(centre->transform().position().y, 250, 1e-3f);

    // Growing a parent moves children anchored to its edges at once.
    RectTransform* stretch = rt(h, "Canvas/Stretch");
    // The height becomes 250 + 90 = 340 around the middle at 125, so the lower edge falls to -45
    // and the inner child's to -45 + 5 = -40. The corners are read without a Step.
    stretch->setSizeDelta({-20, 90});
    expectCorners(rt(h, "Canvas/Stretch/Inner"), {15, -40}, {45, -10});
}

// One row of the scale table: the blend between width (0) and height (1), the screen size and the
// factor expected for it.
struct ScalerCase {
    float match;
    int w, h;
    float expected;
};

class CanvasScaling : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScaling, ScaleFactorBlendsWidthAndHeight) {
    // Needs no canvas or scene, because the factor is asked for with an explicit screen size.
    engine::CanvasScaler s;
    s.referenceResolution = {1280, 720};
    s.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(
        s.ScaleFactorFor({static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)}),
        GetParam().expected, 1e-4f);
}

// At 2560 x 720 the width ratio is 2 and the height ratio 1. The half blend expects 1.41421, the
// square root of 2 * 1, so the ratios are blended as powers; a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling,
                         ::testing::Values(ScalerCase{0, 2560, 720, 2.0f},
                                           ScalerCase{1, 2560, 720, 1.0f},
                                           ScalerCase{0.5f, 2560, 720, 1.41421f},
                                           ScalerCase{0.5f, 640, 360, 0.5f},
                                           ScalerCase{1, 1920, 1440, 2.0f}),
                         [](const ::testing::TestParamInfo<ScalerCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // blend is written in per cent: 0.5 at 2560 x 720 becomes
                             // Match50pct_2560x720. Names must also differ from row to row.
                             const ScalerCase& c = info.param;
                             return "Match" + std::to_string(static_cast<int>(c.match * 100)) +
                                    "pct_" + std::to_string(c.w) + "x" + std::to_string(c.h);
                         });

TEST(Layout, ScaledCanvasKeepsReferenceUnits) {
    TestHarness h;
    engine::Application::setScreenSize(2560, 1440);
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
        { "type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1 } ],
      "children": [ { "name": "Box", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [100, 0] } ] } ] } ] })"));
    h.Step();
    // The factor is 1440 / 720 = 2, so the canvas is 2560 / 2 = 1280 units wide, while corners are
    // still in pixels.
    EXPECT_EQ(rt(h, "Canvas")->rect().width, 1280);
    // The offset of 100 units is 200 px, which puts the centre at (1480, 720), and the 100 unit
    // box is 200 px wide.
    expectCorners(rt(h, "Canvas/Box"), {1380, 620}, {1580, 820});
}

TEST(Layout, CameraCanvasLivesInTheWorldInFrontOfItsCamera) {
    TestHarness h;
    engine::Application::setScreenSize(1280, 720);
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [3, 1, -10], "components": [ { "type": "Camera", "orthographicSize": 4 } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas", "renderMode": "ScreenSpaceCamera" },
          { "type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1 } ],
        "children": [ { "name": "Pic", "components": [ { "type": "RectTransform", "sizeDelta": [90, 90] } ] } ] } ] })"));
    h.Step();
    auto* canvas = h.scene().Find("Canvas")->GetComponent<engine::Canvas>();
    RectTransform* pic = rt(h, "Canvas/Pic");
    // At the canvas centre: the camera's position on the canvas plane.
    EXPECT_NEAR(pic->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(pic->transform().position().y, 1, 1e-3f);
    // The camera stands at z = -10, so the canvas plane lies 10 units in front of it.
    EXPECT_NEAR(pic->transform().position().z, 0, 1e-3f);
    // 720 canvas units span 8 world units.
    Vector3 c[4];
    pic->GetWorldCorners(c);
    // An orthographic size of 4 is half the view's height. One world unit is therefore 90 canvas
    // units, and the picture is 1 wide.
    EXPECT_NEAR(c[2].x - c[0].x, 90.0f * 8.0f / 720.0f, 1e-4f);
    // Moving a picture to a world point puts it on that point of the screen.
    pic->transform().setPosition({5, 2, 0});
    // The point is 2 right of and 1 above the camera, at 90 px a unit: (640 + 180, 360 + 90) =
    // (820, 450). Canvas and camera must agree on it.
    auto screen = canvas->WorldToScreen(pic->transform().position());
    auto expected = engine::Camera::main()->WorldToScreenPoint({5, 2, 0});
    EXPECT_NEAR(screen.x, expected.x, 1e-2f);
    EXPECT_NEAR(screen.y, expected.y, 1e-2f);
    // The canvas follows the camera.
    engine::Camera::main()->transform().setPosition({10, 1, -10});
    h.Step();
    EXPECT_NEAR(rt(h, "Canvas")->transform().position().x, 10, 1e-3f);
}

// The frame's layout pass is skipped while nothing that places a rectangle changed; a pass forced
// afterwards must then find nothing to move.
TEST(Layout, EachChangeThatPlacesARectangleIsLaidOutByTheNextFrame) {
    TestHarness h;
    engine::Application::setScreenSize(800, 600);
    ASSERT_TRUE(h.LoadSceneText(kAnchors));
    h.Step(2);
    RectTransform* topRight = rt(h, "Canvas/TopRight");
    RectTransform* canvas = rt(h, "Canvas");
    // Must be called after a Step. If the frame had skipped a pass that was due, the forced one
    // would move the rectangle and the two positions would differ. It also leaves the layout
    // settled for the next change.
    auto laidOutAlready = [&](const char* what) {
        const Vector3 before = topRight->transform().position();
        canvas->Relayout();
        const Vector3 after = topRight->transform().position();
        EXPECT_NEAR(before.x, after.x, 1e-3f) << what;
        EXPECT_NEAR(before.y, after.y, 1e-3f) << what;
    };
    // Moved under another parent: its anchors now refer to that parent's rectangle.
    topRight->transform().SetParent(&rt(h, "Canvas/Stretch")->transform());
    h.Step();
    laidOutAlready("after a change of parent");
    // The parent re-anchored.
    rt(h, "Canvas/Stretch")->setAnchorMax({1, 0.8f});
    h.Step();
    laidOutAlready("after the parent was re-anchored");
    // A new screen size.
    engine::Application::setScreenSize(1024, 768);
    h.Step();
    laidOutAlready("after a resize");
    // Shows that the frame really used the new size; an unmoved rectangle alone would not prove
    // that.
    expectCorners(canvas, {0, 0}, {1024, 768});
}
