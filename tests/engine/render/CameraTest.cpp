/*
 * Checks the orthographic camera's conversions between world, screen and viewport, and how the
 * main camera is chosen. The parameterised test loads a camera, moves, rolls and resizes it, then
 * converts points there and back. The plain tests pin corner values, the choice among several
 * cameras and the harness's own world-to-screen function. The screen size is global state, so the
 * tests that depend on pixels or aspect set it before they load the scene.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHarness.h"

using engine::Camera;
using engine::Vector3;
using engine::testing::TestHarness;

namespace {

// Compares each axis on its own, so a failure shows which one is off. eps is an absolute tolerance
// in the unit of the points compared.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraCase {
    const char* name;
    int screenW, screenH;
    Vector3 position;
    float rollDegrees;
    float size;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

}  // namespace

TEST_P(CameraConversions, RoundTripAndKnownPoints) {
    const CameraCase& c = GetParam();
    TestHarness h;
    engine::Application::setScreenSize(c.screenW, c.screenH);
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [ { "name": "Cam", "tag": "MainCamera",
        "components": [ { "type": "Camera", "orthographicSize": 5 } ] } ] })"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // These replace the values from the scene text, so a conversion has to use the camera's
    // present state and not one remembered from loading.
    cam->orthographicSize = c.size;
    cam->transform().setPosition(c.position);
    cam->transform().setEulerAngles({0, 0, c.rollDegrees});

    const float w = static_cast<float>(c.screenW), hh = static_cast<float>(c.screenH);
    // The screen centre is the camera's position on the plane, whatever the roll.
    Vector3 centre = cam->ScreenToWorldPoint({w / 2, hh / 2, 10});
    expectNear(centre, c.position + Vector3{0, 0, 10});
    // Pixels per unit follow the height.
    EXPECT_NEAR(cam->pixelsPerUnit(), hh / (2 * c.size), 1e-3f);

    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3.5f, -1.25f, 0}, Vector3{-7, 4, 2}}) {
        Vector3 s = cam->WorldToScreenPoint(world);
        // Depth is measured from the camera: a point at z 0 seen from z -10 has depth 10. Keeping
        // it in s is what lets the way back recover the world z.
        EXPECT_NEAR(s.z, world.z - c.position.z, 1e-4f);
        expectNear(cam->ScreenToWorldPoint(s), world);
        Vector3 v = cam->WorldToViewportPoint(world);
        expectNear(cam->ViewportToWorldPoint(v), world);
        expectNear(cam->ScreenToViewportPoint(s), v);
        // The tolerance is wider because these values are pixels, in the hundreds, where float
        // rounding is larger than in world units.
        expectNear(cam->ViewportToScreenPoint(v), s, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraConversions,
                         ::testing::Values(CameraCase{"Wide", 1280, 720, {0, 0, -10}, 0, 5},
                                           CameraCase{"Moved", 1280, 720, {12.5f, -3, -10}, 0, 4},
                                           CameraCase{"Tall", 720, 1280, {1, 2, -10}, 0, 6},
                                           CameraCase{"Rolled", 800, 600, {2, 1, -10}, 30, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ViewportCornersAreTheVisibleRectangle) {
    TestHarness h;
    engine::Application::setScreenSize(1600, 900);
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [ { "name": "Cam", "position": [2, 1, -10],
        "components": [ { "type": "Camera", "orthographicSize": 4.5 } ] } ] })"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5f);
    // Half height 4.5, half width 8 around (2, 1).
    expectNear(cam->ViewportToWorldPoint({1, 1, 10}), {10, 5.5f, 0});
    expectNear(cam->ViewportToWorldPoint({0, 0, 10}), {-6, -3.5f, 0});
    // The top right of the view is pixel (1600, 900), so screen y grows upwards from the bottom.
    expectNear(cam->WorldToScreenPoint({10, 5.5f, 0}), {1600, 900, 10});
    cam->setAspect(1.0f);
    // A set aspect replaces the one from the screen: half width becomes 4.5 * 1, and 2 + 4.5 gives
    // 6.5.
    expectNear(cam->ViewportToWorldPoint({1, 0.5f, 10}), {6.5f, 1, 0});
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
    TestHarness h;
    // The untagged camera is listed first, so taking whichever comes first would fail here.
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
        { "name": "Other", "components": [ { "type": "Camera" } ] },
        { "name": "Main", "tag": "MainCamera", "components": [ { "type": "Camera" } ] } ] })"));
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name(), "Main");
    main->SetEnabled(false);
    ASSERT_NE(Camera::main(), nullptr);
    // With the tagged camera disabled, an untagged one takes over; once its object is inactive
    // too, the result is null and callers have to check for it.
    EXPECT_EQ(Camera::main()->gameObject().name(), "Other");
    h.scene().Find("Other")->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, TapWorldInTestsGoesThroughTheMainCamera) {
    TestHarness h;
    engine::Application::setScreenSize(1000, 500);
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographicSize": 5 } ] } ] })"));
    auto p = TestHarness::worldToScreen()({5, 0, 0});
    // 500 / (2 * 5) gives 50 pixels per unit, so x is 500 + 5 * 50.
    EXPECT_NEAR(p.x, 750, 1e-3f);
    EXPECT_NEAR(p.y, 250, 1e-3f);
}
