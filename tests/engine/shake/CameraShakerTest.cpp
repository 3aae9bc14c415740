/*
 * Runs CameraShaker in a small scene and checks that shakes move the camera, fade on time and
 * leave it at its rest position, then tests the noise function by itself. The fixture loads a rig
 * with a camera child at local (0, 0, -10), and distances are measured from that local rest. Time
 * passes only through Step and Advance, so runs can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/shake/CameraShaker.h"
#include "engine/shake/PerlinNoise.h"
#include "engine/testing/TestHarness.h"

using engine::CameraShaker;
using engine::Vector3;
using engine::testing::TestHarness;

namespace {

const char* kRig = R"({ "objects": [
  { "name": "Rig", "position": [4, 2, 0], "children": [
      { "name": "Camera", "position": [0, 0, -10], "components": [
          { "type": "CameraShaker", "preset": { "magnitude": 2, "roughness": 6, "fadeInTime": 0.1, "fadeOutTime": 0.5 } } ] } ] } ] })";

class CameraShakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneText(kRig));
        shaker = h.scene().Find("/Rig/Camera")->GetComponent<CameraShaker>();
        cam = &shaker->transform();
    }
    float distanceFromRest() const {
        return (cam->localPosition() - Vector3{0, 0, -10}).magnitude();
    }
    // Largest distance from rest over `seconds`.
    float peakOver(float seconds) {
        // Moves the scene forward while it measures, so checks after the call see the later time.
        // Looking at the peak avoids a false failure when the offset happens to be near zero in a
        // single frame.
        float peak = 0.0f;
        for (float t = 0; t < seconds; t += h.dt()) {
            h.Step();
            peak = std::max(peak, distanceFromRest());
        }
        return peak;
    }

    TestHarness h;
    CameraShaker* shaker = nullptr;
    engine::Transform* cam = nullptr;
};

}  // namespace

TEST_F(CameraShakerTest, AOneShotMovesTheCameraThenPutsItBackExactlyAtRest) {
    // Half a second in and half a second out: still active after 0.9 s, ended after 1.1 s.
    shaker->ShakeOnce(2.0f, 8.0f, 0.5f, 0.5f);
    EXPECT_GT(peakOver(0.9f), 0.02f);
    EXPECT_EQ(shaker->activeShakes(), 1);
    EXPECT_NE(cam->localRotation(), engine::Quaternion::identity());
    h.Advance(0.2f);
    EXPECT_EQ(shaker->activeShakes(), 0);
    // Compared without a tolerance, so a small remainder from adding and taking away offsets would
    // fail.
    EXPECT_EQ(cam->localPosition(), (Vector3{0, 0, -10}));
    EXPECT_EQ(cam->localRotation(), engine::Quaternion::identity());
    // Only the camera moves: the rig the camera follow drives is untouched.
    EXPECT_EQ(h.scene().Find("Rig")->transform().localPosition(), (Vector3{4, 2, 0}));
    // A 2D camera only turns about z.
    EXPECT_FLOAT_EQ(shaker->rotationOffset().x, 0.0f);
}

TEST_F(CameraShakerTest, ASustainedShakeHoldsUntilItsHandleFadesItOut) {
    auto handle = shaker->StartShake(1.0f, 3.0f, 1.0f);
    h.Advance(1.05f);
    ASSERT_TRUE(handle.active());
    EXPECT_FLOAT_EQ(handle.get()->fade(), 1.0f);
    EXPECT_GT(peakOver(3.0f), 0.01f);  // still going after 4 s
    EXPECT_TRUE(handle.active());
    handle.StartFadeOut(1.0f);
    h.Advance(0.5f);
    EXPECT_TRUE(handle.active());
    // Half of the one second fade is over; the tolerance leaves room for the length of a frame.
    EXPECT_NEAR(handle.get()->fade(), 0.5f, 0.05f);
    h.Advance(0.6f);
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(cam->localPosition(), (Vector3{0, 0, -10}));
    handle.StartFadeOut(1.0f);  // an ended shake's handle is harmless
}

TEST_F(CameraShakerTest, ThePresetIsScaledByStrengthAndTheNoiseRepeatsExactly) {
    auto a = shaker->ShakeWithStrength(1.3f);
    auto b = shaker->ShakeWithStrength(3.0f);
    // Strength multiplies the preset's magnitude, 2 x 1.3 = 2.6, but leaves roughness at 6.
    EXPECT_FLOAT_EQ(a.get()->magnitude, 2.6f);
    EXPECT_FLOAT_EQ(b.get()->magnitude, 6.0f);
    EXPECT_FLOAT_EQ(b.get()->roughness, 6.0f);
    h.Advance(0.2f);
    Vector3 first = cam->localPosition();

    // A second scene with the same shakes, started in the same order and run for the same time,
    // must put the camera in the same place.
    TestHarness again;
    ASSERT_TRUE(again.LoadSceneText(kRig));
    auto* other = again.scene().Find("/Rig/Camera")->GetComponent<CameraShaker>();
    other->ShakeWithStrength(1.3f);
    other->ShakeWithStrength(3.0f);
    again.Advance(0.2f);
    EXPECT_EQ(other->transform().localPosition(), first);
}

TEST_F(CameraShakerTest, MovingTheCameraDuringAShakeBecomesTheNewRest) {
    shaker->StartShake(2.0f, 5.0f, 0.0f);
    h.Advance(0.3f);
    // If the shaker wrote its old rest back, the camera would be about 1.41 away from here, well
    // outside the 0.5 allowed below.
    cam->setLocalPosition({1, 1, -10});  // e.g. a focus moving the camera itself
    h.Step();
    EXPECT_LT((cam->localPosition() - Vector3{1, 1, -10}).magnitude(), 0.5f);
    shaker->FadeOutAll(0.0f);
    h.Step();
    h.Step();
    EXPECT_EQ(cam->localPosition(), (Vector3{1, 1, -10}));

    // Switching the shaker off mid-shake also puts the camera back.
    shaker->StartShake(2.0f, 5.0f, 0.0f);
    h.Advance(0.2f);
    shaker->SetEnabled(false);
    // Checked without a Step in between: disabling has to restore the camera at once.
    EXPECT_EQ(cam->localPosition(), (Vector3{1, 1, -10}));
}

TEST(PerlinNoise, IsSmoothRepeatableAndCentredOnWholePoints) {
    EXPECT_FLOAT_EQ(engine::PerlinNoise::At(3.0f, 0.0f), 0.5f);
    float prev = engine::PerlinNoise::At(0.0f, 0.37f);
    float lo = 1.0f, hi = 0.0f;
    for (float x = 0.01f; x < 20.0f; x += 0.01f) {
        float v = engine::PerlinNoise::At(x, 0.37f);
        EXPECT_LT(std::fabs(v - prev), 0.05f) << x;  // no jumps between neighbours
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        prev = v;
    }
    // A constant 0.5 would pass the smoothness check, so the samples must also spread widely.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(engine::PerlinNoise::At(5.25f, 1.5f), engine::PerlinNoise::At(5.25f, 1.5f));
}
