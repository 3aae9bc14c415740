/*
 * Plays the demo's ending from the last medallion to a fresh start, stepping the game and polling
 * its state. The fixture stops at two medallions with known preferences. Each scene test adds the
 * third and waits with AdvanceUntil for one milestone after another, so a stage that never comes
 * fails at its own wait. The first test goes on through the reset and a restart, reading stored
 * preferences and analytics lines, and the second begins with the other character active. The last
 * test needs no scene and checks how seconds map to time buckets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/progression/ChavesCountUI.h"
#include "game/ui/EndGameRefs.h"
#include "tests/support/DemoSceneTest.h"

namespace game {
namespace {

// The demo game after its start, the backpack holding two of the three medallions.
class EndingTest : public testsupport::DemoSceneTest {
  protected:
    // Preferences have to outlive a restart here: the first test shuts the engine down, starts
    // again and expects values from before.
    EndingTest() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {}

    void SetUp() override {
        DemoSceneTest::SetUp();
        h.Step(3);
        // The fade has to be seen running first. Without this check the wait below could pass at
        // once, before the start's fade has begun.
        ASSERT_TRUE(gm->cameraFade->isFading);
        // The start's world change has ended: its fade-in would take the end game's flag.
        ASSERT_TRUE(AdvanceUntil(
            30.0f, [&] { return !gm->cameraFade->isFading && !gm->events->changeScene; }));
        // These values are watched across the reset: the language has to survive it, while the
        // tutorial flag and the timer have to go.
        AppPrefs::SetFloat("_language_", 2.0f);  // chosen in the options
        AppPrefs::SetInt("_tutorialCompleto_", 1);
        AppPrefs::SetInt("gameTimer", 700);
        ChavesCountUI::EndGameMenu();
        ASSERT_TRUE(ChavesCountUI::AddChave());
        ASSERT_TRUE(ChavesCountUI::AddChave());
        h.Advance(1.0f);
        // Kept only for the comparison in Reloaded. Nothing reads through it, since the object may
        // be gone after a reload.
        firstMaster = gm;
    }
    EndGameRefs* Refs() { return gm->events->endGameRefs.get(); }
    float Alpha(const char* path) { return Obj(path)->GetComponent<engine::CanvasGroup>()->alpha; }
    // Steps until `done` holds or `seconds` have passed; false when it never held.
    template <class F>
    bool AdvanceUntil(float seconds, F done) {
        // A second counts as 60 steps, so 3.0f allows 180. The condition is tested before each
        // step, so one that already holds costs no step, and once more after the last.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            h.Step();
        }
        return done();
    }
    bool Reloaded() const { return GameMaster::Instance() != firstMaster; }
    // Counts the lines that hold the quoted name. The closing quote is part of the search, so
    // "EndGame" does not also count "EndGame_Time" or "EndGame_Cinematic".
    size_t Events(const std::string& name) const {
        size_t n = 0;
        for (const std::string& line : engine::Analytics::outbox().lines())
            n += line.find("\"name\":\"" + name + "\"") != std::string::npos;
        return n;
    }
    // Measures in the x and y plane only; a difference in depth does not count.
    float Distance(engine::SceneObject* a, engine::SceneObject* b) {
        const auto p = a->transform().position(), q = b->transform().position();
        return std::hypot(p.x - q.x, p.y - q.y);
    }

    GameMaster* firstMaster = nullptr;
};

TEST_F(EndingTest, TheThirdMedallionPlaysTheEndingTheCreditsAndResetsIntoANewGame) {
    ASSERT_NE(Refs(), nullptr);
    ASSERT_TRUE(ChavesCountUI::AddChave());  // the third
    ASSERT_TRUE(AdvanceUntil(3.0f, [&] { return gm->events->endGameStarted; }));

    // The medallion rises with its fireworks, then a white fade into the van dressed as a beach.
    ASSERT_TRUE(AdvanceUntil(20.0f, [&] {
        // Polled on each step, so the pointer is tested before its name is read.
        return gm->cenarioAtivado && gm->cenarioAtivado->name() == "00_Cenario_Praia";
    }));
    EXPECT_EQ(gm->worldNow, WORLD::Van);
    EXPECT_EQ(Events("EndGame"), 1u);
    EXPECT_EQ(gm->cameraFade->fadeColorIn, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(gm->cenarioAtivado->transform().parent(), &Obj("/Van/Praia")->transform());
    // A missing key passes as well as another world's number; only a stored 5 fails.
    EXPECT_FALSE(AppPrefs::HasKey("_worldNow_") && AppPrefs::GetInt("_worldNow_") == 5)
        << "the ending's trip to the van is not saved";

    // The two meet on the beach; taps are blocked from then on.
    ASSERT_TRUE(AdvanceUntil(10.0f, [&] { return gm->playerLunessa->activeSelf(); }));
    EXPECT_TRUE(Obj("/Van/Praia")->activeSelf());
    EXPECT_TRUE(gm->playerOrvik->activeSelf());
    EXPECT_TRUE(gm->evntClick->blockClick);
    EXPECT_LT(Distance(gm->playerOrvik.get(), Obj("/Van/Praia_Pos_Orvik")), 0.3f);
    EXPECT_LT(Distance(gm->playerLunessa.get(), Obj("/Van/Praia_Pos_Lunessa")), 0.3f);

    // Their talk, then the credits book and its pages.
    ASSERT_TRUE(AdvanceUntil(15.0f, [&] { return Alpha("/EndGameCanvas/Pn_EndGame") >= 1.0f; }));
    // The seconds in these waits are upper limits, not expected durations: each wait ends on the
    // first step at which its condition holds.
    ASSERT_TRUE(AdvanceUntil(20.0f, [&] { return Alpha("/EndGameCanvas/Cena_Credito") >= 1.0f; }));
    EXPECT_EQ(Obj("/EndGameCanvas/Cena_Credito")->transform().GetChild(0)->gameObject().name(),
              "Praia_UI");
    EXPECT_EQ(Refs()->orvikImg0->sprite, Refs()->orvikEndSprite[0]);
    EXPECT_EQ(Refs()->lunessaImg0->sprite, Refs()->lunessaEndSprite[3]);
    // Half visible is enough here, so the wait can end while the names are still fading.
    ASSERT_TRUE(AdvanceUntil(10.0f, [&] {
        return Alpha("/EndGameCanvas/Cena_Credito/Livro_Cred1/Creditos/Nomes_1") > 0.5f;
    }));
    ASSERT_TRUE(AdvanceUntil(40.0f, [&] {
        return Alpha("/EndGameCanvas/Cena_Credito/Livro_Cred1/Agradecimentos") >= 1.0f;
    }));
    ASSERT_TRUE(AdvanceUntil(30.0f, [&] { return Obj("/EndGameCanvas/Cena_Fim")->activeSelf(); }));
    EXPECT_EQ(Alpha("/EndGameCanvas/Cena_Credito/Livro_Cred2"), 1.0f);

    // The completion recorded, then the reset.
    ASSERT_TRUE(AdvanceUntil(5.0f, [&] { return Reloaded(); }));
    EXPECT_EQ(Events("EndGame_Cinematic"), 1u);
    // 700 stored seconds and about a minute and a half of this run.
    ASSERT_EQ(Events("EndGame_Time"), 1u);
    for (const std::string& line : engine::Analytics::outbox().lines())
        if (line.find("EndGame_Time") != std::string::npos) {
            // 700 stored seconds plus about 90 played make about 790, which lies between 601 and
            // 1200 and so falls in Time2.
            EXPECT_NE(line.find("\"Time2\""), std::string::npos) << line;
        }
    h.Step();
    // The reset is selective: the completion marker, the level and the language are there
    // afterwards, while the tutorial flag, the ending flag and the timer have no key left.
    EXPECT_EQ(AppPrefs::GetInt("_endGameComplete_"), GameMaster::CompletionMarker());
    EXPECT_EQ(AppPrefs::GetInt("_current_level_"), 6);
    EXPECT_EQ(GameMaster::current_level, 6);
    EXPECT_EQ(AppPrefs::GetFloat("_language_"), 2.0f);
    EXPECT_FALSE(AppPrefs::HasKey("_tutorialCompleto_"));
    EXPECT_FALSE(AppPrefs::HasKey("_endGame_"));
    EXPECT_FALSE(AppPrefs::HasKey("gameTimer"));

    // And a start after that is a new game that remembers the completion and the language.
    h.engine().Shutdown();
    // Shutdown, restart and load stand for quitting and opening the game again, so what the checks
    // below find has come through the saved preferences.
    h.Restart();
    ASSERT_TRUE(h.LoadScene("scenes/game.json"));
    h.Step();
    EXPECT_EQ(AppPrefs::GetInt("_endGameComplete_"), GameMaster::CompletionMarker());
    EXPECT_EQ(AppPrefs::GetFloat("_language_"), 2.0f);
    EXPECT_FALSE(GameMaster::Instance()->events->endGameStarted);
}

TEST_F(EndingTest, WithTheSecondCharacterActiveBothStandInTheEnding) {
    AppPrefs::SetInt("_lunessa_", 1);
    gm->events->ChangeCharacter();
    h.Advance(3.0f);
    ASSERT_TRUE(gm->playerLunessa->activeSelf());
    // Makes sure the switch really happened; otherwise finding both characters active later would
    // prove less.
    ASSERT_FALSE(gm->playerOrvik->activeSelf());
    ASSERT_TRUE(ChavesCountUI::AddChave());
    // One wait covers the medallion, the fade and the meeting, hence the longer limit. Blocked
    // taps are the sign that both characters should be in place.
    ASSERT_TRUE(AdvanceUntil(40.0f, [&] { return gm->evntClick->blockClick; }));
    EXPECT_TRUE(gm->playerOrvik->activeSelf());
    EXPECT_TRUE(gm->playerLunessa->activeSelf());
    EXPECT_LT(Distance(gm->playerOrvik.get(), Obj("/Van/Praia_Pos_Orvik")), 0.3f);
    EXPECT_LT(Distance(gm->playerLunessa.get(), Obj("/Van/Praia_Pos_Lunessa")), 0.3f);
}

// The upper limit belongs to its bucket: 600 is still Time1 and 601 is Time2. The last bucket has
// no upper limit in these cases, as 3001 and 1000000 both give Time6.
TEST(EndGameTime, BucketsOfTenMinutes) {
    const struct {
        long long seconds;
        const char* bucket;
    } cases[] = {{0, "Time1"},    {600, "Time1"},    {601, "Time2"},  {1200, "Time2"},
                 {1201, "Time3"}, {2400, "Time4"},   {2401, "Time5"}, {3000, "Time5"},
                 {3001, "Time6"}, {1000000, "Time6"}};
    for (const auto& c : cases)
        EXPECT_STREQ(Events::EndGameTimeBucket(c.seconds), c.bucket) << c.seconds;
}

}  // namespace
}  // namespace game
