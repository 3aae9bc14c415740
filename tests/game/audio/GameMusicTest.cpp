#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/audio/SoundController.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "tests/support/DemoSceneTest.h"

namespace {

// The shipped game: the tunes follow the trips between the worlds and the hub, and the
// settings made in one run are there in the next.
class GameMusic : public testsupport::DemoSceneTest {
  protected:
    GameMusic() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {}

    void StartGame() {
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
        sound = gm->soundController.get();
        ASSERT_TRUE(sound && sound->sourceMusic);
    }
    // The world change of a book-list entry, as it runs under the covered screen.
    void Travel(const char* entry) {
        gm->events->ChangeWorld(Obj(entry));
        h.Advance(1.0f);
    }
    std::string Tune() const {
        const auto& clip = sound->sourceMusic->clip;
        return clip && sound->sourceMusic->isPlaying() ? clip->contentPath : "";
    }

    game::SoundController* sound = nullptr;
};

TEST_F(GameMusic, TheTuneFollowsTheTripsAndTheMusicSwitchSurvivesARestart) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Tune(), "audio/music_medieval");
    EXPECT_FLOAT_EQ(sound->sourceMusic->volume, sound->maxVolume);

    ASSERT_NO_FATAL_FAILURE(Travel("/MainCanvas/Pn_Livros/Bt_Van"));
    EXPECT_EQ(Tune(), "audio/music_hub");
    ASSERT_NO_FATAL_FAILURE(Travel("/MainCanvas/Pn_Livros/Bt_Dinossauro"));
    EXPECT_EQ(Tune(), "audio/music_jurassic");
    ASSERT_NO_FATAL_FAILURE(Travel("/MainCanvas/Pn_Livros/Bt_Van"));
    // A boss fight takes over and hands back.
    sound->ChangeMusic(true);
    h.Step();
    EXPECT_EQ(Tune(), "audio/music_boss");
    sound->ChangeMusic(false);
    h.Step();
    EXPECT_EQ(Tune(), "audio/music_hub");

    sound->OnMusicToggle(false);
    h.Advance(1.0f);
    EXPECT_FLOAT_EQ(sound->sourceMusic->volume, 0.0f);

    h.engine().Shutdown();
    h.Restart();
    gm = game::GameMaster::Instance();
    ASSERT_TRUE(gm);
    AimThrough(gm->cam.get());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_FALSE(sound->returnMusicState());
    EXPECT_TRUE(sound->returnSFXState());
    EXPECT_FLOAT_EQ(sound->sourceMusic->volume, 0.0f);
}

}  // namespace
