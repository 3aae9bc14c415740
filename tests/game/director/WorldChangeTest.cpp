#include <gtest/gtest.h>

#include <string>

#include "engine/shake/CameraShaker.h"
#include "game/movement/PlayerController.h"
#include "tests/game/director/DirectorScene.h"

namespace directortest {
namespace {

using engine::Vector3;
using game::gameStatus;
using game::WORLD;

class WorldChange : public DirectorRoom {
  protected:
    engine::SceneObject* Button(const char* name) {
        return Obj((std::string("/Buttons/") + name).c_str());
    }
};

TEST_F(WorldChange, AWorldButtonFadesOutSwapsTheWorldsAndHandsControlBackAfterTheFadeIn) {
    game::AppPrefs::SetInt("_tutorialCompleto_", 1);
    StartRunning();
    ASSERT_EQ(gm->worldNow, WORLD::Van);
    auto* shaker = gm->cameraShake.get();
    ASSERT_NE(shaker, nullptr);

    fade->ChangeWorld(Button("Medieval"));
    EXPECT_TRUE(fade->changeWorld);
    EXPECT_TRUE(events->changeScene);
    EXPECT_TRUE(Obj("/Orvik/Sprite")->GetComponent<engine::Animator>()->GetBool("saindoLivro"));
    EXPECT_FALSE(orvik->GetComponent<engine::BoxCollider2D>()->enabled());

    // The screen darkens for 0.1 + 2 s; the worlds are swapped only then.
    h.Advance(2.0f);
    EXPECT_EQ(gm->worldNow, WORLD::Van);
    EXPECT_TRUE(Obj("/Hub")->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return gm->worldNow == WORLD::Medieval; }, 1.0f));
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    EXPECT_FALSE(Obj("/Hub")->activeSelf());
    EXPECT_TRUE(Obj("/WorldA")->activeSelf());
    EXPECT_NEAR(Vector3::Distance(Feet(), {6, 0, 0}), 0.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(Target(), {6, 0, 0}), 0.0f, 0.01f);
    EXPECT_TRUE(orvik->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(game::AppPrefs::GetInt("_worldNow_", -1), static_cast<int>(WORLD::Medieval));

    // The fade-in: he lands face down, the camera shakes once, then control comes back.
    bool shook = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            shook = shook || shaker->activeShakes() > 0;
            return !fade->isFading;
        },
        8.0f));
    EXPECT_TRUE(shook);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);
    EXPECT_FALSE(fade->changeWorld);
    EXPECT_FALSE(events->changeScene);
    EXPECT_TRUE(mover->onlyOnDoubleClick);
    EXPECT_EQ(gm->status, gameStatus::Resume);
    EXPECT_TRUE(orvik->GetComponent<game::PlayerController>()->enabled());
    EXPECT_TRUE(h.log().containsExact("terminou"));
}

TEST_F(WorldChange, TheWorldIsSavedOnlyOnceTheTutorialIsComplete) {
    StartRunning();
    fade->ChangeWorld(Button("Medieval"));
    ASSERT_TRUE(StepUntil([&] { return gm->worldNow == WORLD::Medieval; }, 3.0f));
    EXPECT_FALSE(game::AppPrefs::HasKey("_worldNow_"));
}

TEST_F(WorldChange, AButtonIsIgnoredDuringAFadeABossFightOrTheTutorialStart) {
    StartRunning();
    events->bossMedieval = true;
    fade->ChangeWorld(Button("Medieval"));
    EXPECT_FALSE(fade->changeWorld);
    events->bossMedieval = false;

    fade->ChangeWorld(Button("Medieval"));
    h.Step();
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);  // the 0.1 s before the darkening
    fade->ChangeWorld(Button("Van"));
    EXPECT_EQ(fade->goRecieved.get(), Button("Medieval"));
    h.Advance(0.5f);
    fade->ChangeWorld(Button("Van"));  // the screen is not clear
    EXPECT_EQ(fade->goRecieved.get(), Button("Medieval"));
    ASSERT_TRUE(StepUntil([&] { return !fade->isFading; }, 8.0f));
    EXPECT_EQ(gm->worldNow, WORLD::Medieval);
}

TEST_F(WorldChange, BadButtonsAreLoggedAndLeaveTheWorldAsItIs) {
    StartRunning();
    Button("Van")->GetComponent<game::UiWorldButton>()->worldButton = static_cast<WORLD>(9);
    for (const char* name : {"NoRoot", "Van"}) {
        SCOPED_TRACE(name);
        const size_t errors = h.log().count(engine::LogLevel::Error);
        fade->ChangeWorld(Button(name));
        events->ChangeWorld(Button(name));
        EXPECT_EQ(h.log().count(engine::LogLevel::Error), errors + 2);
        EXPECT_FALSE(fade->changeWorld);
        EXPECT_FALSE(events->changeScene);
        EXPECT_EQ(gm->worldNow, WORLD::Van);
        EXPECT_TRUE(Obj("/Hub")->activeSelf());
    }
    events->ChangeWorld(nullptr);
    h.Advance(0.5f);
    EXPECT_EQ(gm->worldNow, WORLD::Van);
}

TEST_F(WorldChange, TheHubButtonTravelsIntoTheVanAndTheWorldsButtonTravelsBack) {
    StartRunning();
    fade->ChangeWorld(Button("Medieval"));
    ASSERT_TRUE(StepUntil([&] { return !fade->isFading; }, 8.0f));

    // The hub's button: a world change like any other, so Orvik can walk to the shelf.
    fade->ChangeWorld(Button("Van"));
    EXPECT_TRUE(fade->changeWorld);
    EXPECT_EQ(gm->status, gameStatus::Resume);
    ASSERT_TRUE(StepUntil([&] { return gm->worldNow == WORLD::Van && !fade->isFading; }, 8.0f));
    EXPECT_TRUE(Obj("/Hub")->activeSelf());
    EXPECT_FALSE(Obj("/WorldA")->activeSelf());
    EXPECT_EQ(gm->status, gameStatus::Resume);

    // Its own button in the van changes nothing and starts no fade.
    fade->ChangeWorld(Button("Van"));
    EXPECT_EQ(gm->status, gameStatus::Resume);
    EXPECT_FALSE(fade->changeWorld);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);
    EXPECT_EQ(gm->worldNow, WORLD::Van);

    // The world's button takes him back.
    fade->ChangeWorld(Button("Medieval"));
    ASSERT_TRUE(
        StepUntil([&] { return gm->worldNow == WORLD::Medieval && !fade->isFading; }, 8.0f));
    EXPECT_FALSE(Obj("/Hub")->activeSelf());
    EXPECT_TRUE(Obj("/WorldA")->activeSelf());

    // After the ending has begun, even the current world's button runs a full world change.
    events->endGameStarted = true;
    fade->ChangeWorld(Button("Medieval"));
    EXPECT_TRUE(fade->changeWorld);
    EXPECT_EQ(gm->status, gameStatus::Resume);
    EXPECT_TRUE(StepUntil([&] { return fade->alpha() >= 1.0f; }, 3.0f));
}

// The start of the game covers the screen itself: its call is taken although the screen is
// dark, and the change runs without a fade-out.
TEST_F(WorldChange, AFadeOutOnAnOpaqueScreenGoesStraightToTheWorldChange) {
    h.Step();
    ASSERT_FLOAT_EQ(fade->alpha(), 1.0f);
    fade->ChangeWorld(Button("Medieval"));  // an ordinary button waits for a clear screen
    EXPECT_FALSE(fade->changeWorld);

    fade->ChangeWorldCovered(Button("Medieval"));
    EXPECT_EQ(gm->status, gameStatus::Resume);
    EXPECT_EQ(gm->worldNow, WORLD::Medieval);  // in the same frame
    EXPECT_TRUE(fade->isFading);
    ASSERT_TRUE(StepUntil([&] { return !fade->isFading; }, 6.0f));
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);
    EXPECT_FALSE(events->changeScene);
    EXPECT_TRUE(mover->onlyOnDoubleClick);
    EXPECT_NEAR(Vector3::Distance(Feet(), {6, 0, 0}), 0.0f, 0.05f);
}

TEST_F(WorldChange, WithTheTutorialIncompleteTheFirstFadeInZoomsToFourAndAHalf) {
    h.Step();
    h.Advance(1.1f);
    EXPECT_FLOAT_EQ(gm->cam->orthographicSize, gm->boundCamera->CalcRatioZoom(4.5f));
}

}  // namespace
}  // namespace directortest
