#include "engine/input/Input.h"
#include "tests/game/movement/player/PlayerScene.h"

namespace playertest {
namespace {

using Sleep = PlayerRoom;

// Stands until just past the sleep limit (2 s) counted from now.
void StandPastTheLimit(engine::testing::TestHarness& h) { h.Advance(2.1f); }

TEST_F(Sleep, StandingStillPastTheLimitFallsAsleepWithTheIdleSound) {
    h.Advance(1.5f);
    EXPECT_FALSE(controller->sleeping);
    StandPastTheLimit(h);
    ASSERT_TRUE(controller->sleeping);
    EXPECT_TRUE(LayerShows(0, "Sleep"));
    // the main character's idle sound: clip 3 looping, softly
    EXPECT_TRUE(Effects().isPlaying());
    EXPECT_EQ(Effects().clip, audio->efeitos[3]);
    EXPECT_TRUE(Effects().loop);
    EXPECT_FLOAT_EQ(Effects().volume, 0.3f);
    // asleep, the idle time no longer counts
    h.Advance(5.0f);
    EXPECT_TRUE(controller->sleeping);
    EXPECT_TRUE(LayerShows(0, "Sleep"));
}

TEST_F(Sleep, ATiltBeyondTheThresholdWakesAtOnceAndEndsAfterItComesBack) {
    StandPastTheLimit(h);
    StandPastTheLimit(h);
    ASSERT_TRUE(controller->sleeping);

    engine::InputFeed::Axis("Horizontal", 0.6f);  // beyond acelValues.x = 0.5
    h.Step();
    EXPECT_FALSE(controller->sleeping);
    EXPECT_TRUE(controller->acelAtivo);
    EXPECT_TRUE(anim->GetBool("accelerometer"));
    EXPECT_FALSE(Effects().isPlaying());
    EXPECT_TRUE(LayerShows(0, "Accelerometer"));

    // Back within a threshold but not within its half: the reaction holds.
    engine::InputFeed::Axis("Horizontal", 0.3f);
    h.Advance(1.0f);
    EXPECT_TRUE(anim->GetBool("accelerometer"));

    // Within half of it: the reaction ends 0.75 s later.
    engine::InputFeed::Axis("Horizontal", 0.1f);
    h.Advance(0.7f);
    EXPECT_TRUE(anim->GetBool("accelerometer"));
    h.Advance(0.1f);
    EXPECT_FALSE(anim->GetBool("accelerometer"));
    h.Step();
    EXPECT_TRUE(LayerShows(0, "Idle"));
}

TEST_F(Sleep, TheLowerThresholdWakesToo) {
    StandPastTheLimit(h);
    ASSERT_TRUE(controller->sleeping);
    engine::InputFeed::Axis("Horizontal", -0.5f);  // at acelValues.y
    h.Step();
    EXPECT_FALSE(controller->sleeping);
    EXPECT_TRUE(anim->GetBool("accelerometer"));
}

TEST_F(Sleep, BlockSleepKeepsTheCharacterAwake) {
    controller->blockSleep = true;
    h.Advance(10.0f);
    EXPECT_FALSE(controller->sleeping);
    EXPECT_FALSE(Effects().isPlaying());
}

TEST_F(Sleep, AnActionLeavingTheIdleStatesWakesTheSleeper) {
    StandPastTheLimit(h);
    ASSERT_TRUE(controller->sleeping);
    anim->SetTrigger("catchChave");
    h.Step(2);
    EXPECT_FALSE(controller->sleeping);
    EXPECT_FALSE(Effects().isPlaying());
    // woken, the idle time counts again from zero
    h.Advance(1.0f);
    EXPECT_FALSE(controller->sleeping);
}

TEST_F(Sleep, WithSoundEffectsOffTheSleeperIsSilent) {
    gm->soundController->sfxToggleCurrentState = false;
    StandPastTheLimit(h);
    ASSERT_TRUE(controller->sleeping);
    EXPECT_FALSE(Effects().isPlaying());
}

// Lunessa's idle sequence: clip 4, then the next ones every 0.58 s, wrapping before the last
// clip; with four clips or fewer there is nothing to play.
class SecondCharacterSleep : public PlayerRoom {
  protected:
    void SetUp() override {
        PlayerRoom::SetUp();
        gm->playerOrvik->SetActive(false);
        gm->playerLunessa->SetActive(true);
        gm->activatedPlayer = gm->playerLunessa;
        lunessa = gm->playerLunessa->GetComponent<game::PlayerAudioScript>();
        h.Step();
    }
    game::PlayerAudioScript* lunessa = nullptr;
};

TEST_F(SecondCharacterSleep, HerIdleSequenceWrapsBeforeTheLastClip) {
    ASSERT_TRUE(gm->playerLunessa->GetComponent<game::PlayerController>()->lunessa);
    h.Advance(2.1f);
    ASSERT_TRUE(gm->playerLunessa->GetComponent<game::PlayerController>()->sleeping);
    engine::AudioSource& source = *lunessa->sourceEfeitos;
    EXPECT_TRUE(lunessa->stopAudio);
    std::vector<std::shared_ptr<engine::AudioClip>> heard;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        h.Step();
        if (source.isPlaying() && (heard.empty() || heard.back() != source.clip))
            heard.push_back(source.clip);
    }
    // clips 4 and 5 of seven; 6 (the end-game key) never
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], lunessa->efeitos[4]);
    EXPECT_EQ(heard[1], lunessa->efeitos[5]);
    EXPECT_EQ(heard[2], lunessa->efeitos[4]);
    for (auto& c : heard) EXPECT_NE(c, lunessa->efeitos[6]);
}

TEST_F(SecondCharacterSleep, FourClipsOrFewerPlayNothing) {
    lunessa->efeitos.resize(4);
    h.Advance(3.0f);
    EXPECT_TRUE(gm->playerLunessa->GetComponent<game::PlayerController>()->sleeping);
    EXPECT_FALSE(lunessa->sourceEfeitos->isPlaying());
}

}  // namespace
}  // namespace playertest
