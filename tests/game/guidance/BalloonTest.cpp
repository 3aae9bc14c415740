/*
 * Checks the thought balloon over Orvik and the tilt hint that uses it. The fixture adds the
 * balloon to the director's room, switched off, and links it to the player's controller before the
 * game starts running. The tests then give it a picture and enable it, or let the tilt hint do so,
 * and watch its opacity, its timer and the movement lock. They cover waiting for the idle pose, a
 * world change and the hint's repeats.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/TutorialAcelerometer.h"
#include "game/movement/PlayerController.h"
#include "game/puzzles/InputAccelerometer.h"
#include "tests/game/director/DirectorScene.h"

namespace guidancetest {
namespace {

// The director's room with a thought balloon under Orvik (as the content has it) and the tilt
// hint watching his tilt input.
const char* kTilt = R"(,
    { "name": "Tilt", "components": [
        { "type": "TutorialAcelerometer", "enabled": false, "maxTime": 3, "repeat": 2,
          "imgAcel": ["sprites/tutorial/dica_inclinar_0", "sprites/tutorial/dica_inclinar_1"],
          "inputAccelerometer_obj": "/Orvik#InputAccelerometer" } ] })";

class Balloon : public directortest::DirectorRoom {
  protected:
    // The text starts with a comma because it continues the room's list of objects.
    std::string ExtraObjects() const override { return kTilt; }
    void SetUp() override {
        DirectorRoom::SetUp();
        if (HasFatalFailure()) return;
        engine::SceneObject* obj = h.scene().CreateObject("Balao", &orvik->transform());
        picture = obj->AddComponent<engine::SpriteRenderer>();
        balloon = obj->AddComponent<game::BalaoTip>();
        // Stays off until a test has set its picture; enabling it is what starts a showing.
        balloon->SetEnabled(false);
        balloon->limitTime = 2.0f;
        balloon->forPlayer = true;
        orvik->GetComponent<game::PlayerController>()->balaoTip = balloon;
        std::string error;
        img = engine::Engine::current().resources().Load<engine::Sprite>(
            "sprites/tutorial/dica_foice", error);
        StartRunning();
    }
    engine::Animator* Anim() { return orvik->GetComponent<game::PlayerController>()->anim.get(); }
    // Looks at animator layer 1, so the state of other layers does not count.
    bool Idle() { return Anim()->GetCurrentAnimatorStateInfo(1).IsName("Idle"); }

    engine::SpriteRenderer* picture = nullptr;
    game::BalaoTip* balloon = nullptr;
    std::shared_ptr<engine::Sprite> img;
};

TEST_F(Balloon, ACharactersBalloonWaitsForHimToStandIdleThenHoldsHimStillWhileItIsUp) {
    // Takes him out of the idle pose, so that the balloon has something to wait for.
    Anim()->SetTrigger("catchChave");
    h.Step(2);
    ASSERT_FALSE(Idle());
    balloon->img = img;
    balloon->SetEnabled(true);
    h.Step(5);
    EXPECT_FLOAT_EQ(picture->color.a, 0.0f) << "no fade-in before he stands idle";
    // Waits at most 600 steps for the pose. The loop itself does not fail when they run out; the
    // checks after it would.
    for (int i = 0; i < 600 && !Idle(); ++i) h.Step();
    h.Advance(0.5f);
    EXPECT_EQ(picture->sprite, img);
    EXPECT_FLOAT_EQ(picture->color.a, 1.0f);
    EXPECT_TRUE(balloon->activeTime);
    EXPECT_TRUE(events->changeScene) << "movement is blocked while he thinks";

    // Its step is registered twice, so its time runs at twice the frame time.
    const float before = balloon->timeCount;
    h.Advance(0.5f);
    EXPECT_NEAR(balloon->timeCount - before, 1.0f, 0.05f);
    // At double speed the limit of 2 is reached after about one real second, which leaves the rest
    // of this time for the fade-out.
    h.Advance(1.5f);
    EXPECT_FALSE(balloon->enabled()) << "up for limitTime counted twice as fast, then faded out";
    EXPECT_FALSE(events->changeScene);
    h.Advance(1.0f);
    EXPECT_FALSE(events->changeScene) << "no step is left behind to lock movement again";
}

TEST_F(Balloon, AWorldChangeTakesABalloonAwayAtOnce) {
    balloon->img = img;
    balloon->SetEnabled(true);
    h.Advance(1.0f);
    ASSERT_TRUE(balloon->enabled());
    // The two flags together stand in for a real world change. A single step has to be enough: the
    // balloon goes without its usual fade.
    fade->changeWorld = true;
    fade->isFading = true;
    h.Step();
    EXPECT_FALSE(balloon->enabled());
    EXPECT_FLOAT_EQ(picture->color.a, 0.0f);
    fade->changeWorld = false;
    fade->isFading = false;
}

TEST_F(Balloon, TheTiltHintShowsItselfRepeatPlusOneTimesCyclingItsPicturesUntilTheDeviceIsTilted) {
    auto* tilt = Obj("/Tilt")->GetComponent<game::TutorialAcelerometer>();
    tilt->SetEnabled(true);
    int shown = 0;
    bool wasUp = false;
    bool sawSecondPicture = false;
    for (float t = 0; t < 14.0f; t += 1.0f / 60.0f) {
        h.Step();
        // Counts only the change from hidden to shown, so a balloon that stays up for many steps
        // counts once.
        if (balloon->enabled() && !wasUp) ++shown;
        wasUp = balloon->enabled();
        sawSecondPicture = sawSecondPicture || (wasUp && balloon->img == tilt->imgAcel[1]);
    }
    // With repeat at 2 the balloon appears three times within the 14 seconds. The hint stays
    // enabled afterwards, since only a tilt ends it.
    EXPECT_EQ(shown, tilt->repeat + 1);
    EXPECT_TRUE(sawSecondPicture);
    EXPECT_TRUE(tilt->enabled());

    auto* input = orvik->GetComponent<game::InputAccelerometer>();
    // With the range set to -0.5 to 0.5, an axis value of 0.8 lies beyond its upper end and counts
    // as a tilt.
    input->minRotation = -0.5f;
    input->maxRotation = 0.5f;
    engine::InputFeed::Axis("Horizontal", 0.8f);  // the arrow keys stand in for the device
    h.Step();
    // Returns the axis to rest so that the tilt lasts for one step only.
    engine::InputFeed::Axis("Horizontal", 0.0f);
    EXPECT_FALSE(tilt->enabled()) << "tilted far enough: the hint is over";
}

}  // namespace
}  // namespace guidancetest
