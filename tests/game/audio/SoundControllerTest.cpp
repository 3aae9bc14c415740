/*
 * Checks how the sound controller keeps the music and effects switches, fades the music, picks the
 * tune and reports to analytics. The fixture loads a small scene from JSON text, with saved
 * preferences and an analytics service that records events in a static list. Tests flip the canvas
 * toggles or call the controller, move the clock, then compare source volumes, stored preferences
 * and recorded events. A restart builds the scene anew from the same preferences, which is how the
 * tests see that settings last. The final test runs the content validator alone on a scene with a
 * missing tune.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TestHarness;

// Keeps every analytics event as "name:group".
class SoundAnalytics : public engine::AnalyticsService {
  public:
    // Static, because the service object is handed over to Analytics and replaced at a restart,
    // while the tests still need to read the list. It therefore outlives a test and has to be
    // cleared by hand.
    static inline std::vector<std::string> sent;
    void CheckAndFixDependenciesAsync(std::function<void(engine::DependencyStatus)>) override {}
    Readiness readiness() const override { return Readiness::Available; }
    void LogEvent(std::string_view name) override { sent.emplace_back(name); }
    void LogEvent(std::string_view name, std::string_view, std::string_view value) override {
        sent.push_back(std::string(name) + ":" + std::string(value));
    }
    // The numeric overloads drop the value and keep the bare name.
    void LogEvent(std::string_view name, std::string_view, int64_t) override {
        sent.emplace_back(name);
    }
    void LogEvent(std::string_view name, std::string_view, double) override {
        sent.emplace_back(name);
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
};

// The game master with the director and the sound controller; the music source, two effect
// sources of authored volumes 0.6 and 0.3, the one-shot source, the interface controller with
// its toggle click (sound 5) and the two option toggles on a canvas.
std::string SoundScene(const std::string& hubMusic = "audio/music_hub") {
    // The text is broken off at hubBGM to splice in the path, so a test can name a tune that does
    // not exist. The path goes in unescaped. worldBGM gives a tune to one world; the others are
    // expected to fall back to commonBGM.
    return R"({ "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "worlds": ["/Medieval", null, null, null, null, "/Van"],
          "mainCanvas": "/Canvas" },
        { "type": "Events" },
        { "type": "SoundController", "sourceMusic": "./Music", "sourceSFXMain": "./#AudioSource",
          "sourceSFX": ["/Steps", "/Effects"],
          "musicToggle": "/Canvas/MusicToggle", "sfxToggle": "/Canvas/SfxToggle",
          "hubBGM": ")" +
           hubMusic + R"(", "commonBGM": "audio/music_medieval", "bossBGM": "audio/music_boss",
          "worldBGM": [null, "audio/music_jurassic"] },
        { "type": "AudioSource", "playOnAwake": false } ],
      "children": [ { "name": "Music", "components": [
          { "type": "AudioSource", "playOnAwake": false, "loop": true, "volume": 0 } ] } ] },
    { "name": "Medieval" }, { "name": "Van" },
    { "name": "Steps", "components": [ { "type": "AudioSource", "playOnAwake": false, "volume": 0.6 } ] },
    { "name": "Effects", "components": [ { "type": "AudioSource", "playOnAwake": false, "volume": 0.3 } ] },
    { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
    { "name": "Canvas", "components": [
        { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" },
        { "type": "UIController", "sfxSourceUI": "./#AudioSource",
          "sfxAudios": [null, null, null, null, null, "audio/ui/toggle"] },
        { "type": "AudioSource", "playOnAwake": false } ],
      "children": [
        { "name": "MusicToggle", "components": [ { "type": "RectTransform" }, { "type": "Toggle" } ] },
        { "name": "SfxToggle", "components": [ { "type": "RectTransform" }, { "type": "Toggle" } ] } ] }
  ] })";
}

class SoundSettings : public ::testing::Test {
  protected:
    // Saved preferences let a switch set before Restart() be read back after it.
    SoundSettings() : h(TestHarness::Options::WithSavedPrefs()) {}

    void SetUp() override {
        SoundAnalytics::sent.clear();
        // Installed before the scene loads, so that events sent while the controller starts are
        // recorded too.
        engine::Analytics::InstallEvents(std::make_unique<SoundAnalytics>());
        Load();
    }
    void TearDown() override { engine::Analytics::InstallEvents(nullptr); }

    void Load(const std::string& json = SoundScene()) {
        // The pointers below belong to the scene just loaded, so they are fetched again on each
        // Load(). The step before them lets the components start.
        ASSERT_TRUE(h.LoadSceneText(json));
        h.Step();
        gm = game::GameMaster::Instance();
        ASSERT_TRUE(gm);
        sound = gm->soundController.get();
        ASSERT_TRUE(sound);
        music = sound->sourceMusic.get();
        ASSERT_TRUE(music);
    }
    void Restart() {
        h.Restart();  // class-wide services start afresh too
        // The list is static and keeps the events of the run before; without this they would be
        // mixed with those of the new start.
        SoundAnalytics::sent.clear();
        engine::Analytics::InstallEvents(std::make_unique<SoundAnalytics>());
        Load();
    }
    engine::Toggle* Toggle(const char* name) const {
        return h.scene().Find(std::string("/Canvas/") + name)->GetComponent<engine::Toggle>();
    }
    // The path must name an object in the scene, since the result of Find is used unchecked.
    engine::AudioSource* Source(const char* path) const {
        return h.scene().Find(path)->GetComponent<engine::AudioSource>();
    }
    engine::AudioSource* UiSource() const { return Source("/Canvas"); }
    // Music volume after `seconds` more of game time.
    float VolumeAfter(float seconds) {
        // The clock moves on before the volume is read, so calls add up: 0.25 and then 0.27 read
        // the volume at 0.25 s and 0.52 s.
        h.Advance(seconds);
        return music->volume;
    }

    // Mutable, so that the const lookups above can use it as a non-const object.
    mutable TestHarness h;
    game::GameMaster* gm = nullptr;
    game::SoundController* sound = nullptr;
    engine::AudioSource* music = nullptr;
};

TEST_F(SoundSettings, FirstRunHasBothOnAndTheMusicRisesFromSilenceOverItsTransition) {
    EXPECT_TRUE(sound->returnMusicState());
    EXPECT_TRUE(sound->returnSFXState());
    EXPECT_TRUE(Toggle("MusicToggle")->isOn());
    EXPECT_TRUE(Toggle("SfxToggle")->isOn());
    EXPECT_FALSE(UiSource()->isPlaying()) << "no click for the settings restored at start";
    EXPECT_TRUE(SoundAnalytics::sent.empty());

    // The tune starts here, so the rise is timed from this call and not from the loading of the
    // scene.
    sound->ChangeMusic(false);
    ASSERT_TRUE(music->isPlaying());
    h.Step();
    const float first = music->volume;
    EXPECT_LT(first, 0.01f);
    float last = first;
    for (int frame = 0; frame < 40; ++frame) {
        h.Step();
        // Equal volumes are allowed from one frame to the next, a dip is not.
        EXPECT_GE(music->volume, last);
        last = music->volume;
    }
    // About 0.7 s in: close, not there yet.
    EXPECT_GT(last, 0.75f);
    EXPECT_LT(last, 1.0f);
    // 41 frames at 60 a second are 0.68 s; with 0.12 s more the rise has had 0.8 s and must be
    // complete.
    EXPECT_FLOAT_EQ(VolumeAfter(0.12f), 1.0f);
}

TEST_F(SoundSettings, TheMusicSwitchFadesOverHalfASecondAndSavesAtOnce) {
    sound->ChangeMusic(false);
    // The first rise has to be over, or the fade below would not start from 1 and the halfway
    // value would be wrong.
    ASSERT_FLOAT_EQ(VolumeAfter(1.0f), 1.0f);

    Toggle("MusicToggle")->setIsOn(false);
    EXPECT_FALSE(sound->musicToggleCurrentState);
    // The default of -1 tells a missing entry from a stored 0. No frame has run since the switch,
    // so the value was saved before the fade.
    EXPECT_FLOAT_EQ(game::AppPrefs::GetFloat("musicVolume", -1.0f), 0.0f);
    EXPECT_TRUE(UiSource()->isPlaying()) << "the click of a switch changed by hand";
    // Half of the half second gives half the volume. The tolerance is about one and a half frames'
    // worth, as the volume moves by 0.033 in 1/60 s.
    EXPECT_NEAR(VolumeAfter(0.25f), 0.5f, 0.05f);
    // 0.52 s after the switch, just past the end of the fade.
    EXPECT_FLOAT_EQ(VolumeAfter(0.27f), 0.0f);
    EXPECT_TRUE(music->isPlaying()) << "a silenced tune keeps its place";

    Toggle("MusicToggle")->setIsOn(true);
    // Switched on, the entry holds the controller's maximum, not a plain 1 for yes.
    EXPECT_FLOAT_EQ(game::AppPrefs::GetFloat("musicVolume", -1.0f), sound->maxVolume);
    EXPECT_NEAR(VolumeAfter(0.25f), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(VolumeAfter(0.27f), 1.0f);
    // One event for two switches: turning the music back on reports nothing.
    EXPECT_EQ(SoundAnalytics::sent, std::vector<std::string>{"Options:TurnOff_Music"});
}

TEST_F(SoundSettings, TheEffectsSwitchSilencesEverySourceAtOnceAndGivesTheirVolumesBack) {
    engine::AudioSource* steps = Source("/Steps");
    engine::AudioSource* effects = Source("/Effects");
    engine::AudioSource* oneShot = sound->sourceSFXMain.get();
    // The controller has noted the authored volumes in the order of sourceSFX. These are what
    // switching on gives back, since the sources themselves read 0 while off.
    ASSERT_EQ(sound->sfxVolume, (std::vector<float>{0.6f, 0.3f}));

    Toggle("SfxToggle")->setIsOn(false);
    EXPECT_FALSE(sound->returnSFXState());
    // Effects are stored as a whole number, 0 or 1, unlike the float kept for music.
    EXPECT_EQ(game::AppPrefs::GetInt("sfxVolume", -1), 0);
    // Read without a step in between: effects are cut at once, where music fades.
    EXPECT_FLOAT_EQ(steps->volume, 0.0f);
    EXPECT_FLOAT_EQ(effects->volume, 0.0f);
    EXPECT_FLOAT_EQ(oneShot->volume, 0.0f);
    EXPECT_EQ(SoundAnalytics::sent, std::vector<std::string>{"Options:TurnOff_sfx"});

    Toggle("SfxToggle")->setIsOn(true);
    EXPECT_EQ(game::AppPrefs::GetInt("sfxVolume", -1), 1);
    EXPECT_FLOAT_EQ(steps->volume, 0.6f);
    EXPECT_FLOAT_EQ(effects->volume, 0.3f);
    // The one-shot source is not in the sourceSFX list, so it has no noted volume and returns to
    // 1.
    EXPECT_FLOAT_EQ(oneShot->volume, 1.0f);
}

TEST_F(SoundSettings, SwitchesSurviveARestartAndAnOffSettingIsReportedAtEveryStart) {
    struct Case {
        bool musicOn, sfxOn;
        std::vector<std::string> startEvents;
    };
    // With both off the order counts: the effects event is expected before the music one.
    const Case cases[] = {
        {false, true, {"Options:TurnOff_Music"}},
        {true, false, {"Options:TurnOff_sfx"}},
        {false, false, {"Options:TurnOff_sfx", "Options:TurnOff_Music"}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicOn << ", effects " << c.sfxOn);
        // The toggles still hold the settings of the case before. Events sent by these changes do
        // not matter, as Restart() clears the list.
        Toggle("MusicToggle")->setIsOn(c.musicOn);
        Toggle("SfxToggle")->setIsOn(c.sfxOn);
        // The first start reads what the toggles saved. The second shows that starting up left the
        // saved values as they were and reports an off setting again.
        for (int start = 0; start < 2; ++start) {
            Restart();
            EXPECT_EQ(sound->returnMusicState(), c.musicOn);
            EXPECT_EQ(sound->returnSFXState(), c.sfxOn);
            EXPECT_EQ(Toggle("MusicToggle")->isOn(), c.musicOn);
            EXPECT_EQ(Toggle("SfxToggle")->isOn(), c.sfxOn);
            // 0.6 has to come back even after a run that ended with the effects at 0, so the
            // silenced volume must not be taken for the authored one.
            EXPECT_FLOAT_EQ(Source("/Steps")->volume, c.sfxOn ? 0.6f : 0.0f);
            EXPECT_EQ(SoundAnalytics::sent, c.startEvents);
            EXPECT_FALSE(UiSource()->isPlaying());
            // With the music off a tune may still be chosen, but its volume has to stay at 0.
            sound->ChangeMusic(false);
            EXPECT_FLOAT_EQ(VolumeAfter(1.0f), c.musicOn ? 1.0f : 0.0f);
        }
    }
}

TEST_F(SoundSettings, TheEndGameAndThePirateFightKeepTheirSwitchesOutOfAnalytics) {
    struct Case {
        bool endGame, pirateFight;
        std::vector<std::string> sent;
    };
    // The end game keeps both switches out; the pirate fight keeps out the music switch alone.
    const Case cases[] = {
        {true, false, {}},
        {false, true, {"Options:TurnOff_sfx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "end game " << c.endGame << ", pirate " << c.pirateFight);
        SoundAnalytics::sent.clear();
        // Both flags are written in each case, so none is left over from the case before.
        gm->events->endGameStarted = c.endGame;
        gm->events->bossPirata = c.pirateFight;
        sound->OnMusicToggle(false);
        sound->OnSFXToggle(false);
        EXPECT_EQ(SoundAnalytics::sent, c.sent);
        // Both go back on, so that the next case again switches from on to off.
        sound->OnMusicToggle(true);
        sound->OnSFXToggle(true);
    }
}

TEST_F(SoundSettings, TheTrackFollowsTheHubTheWorldsAndTheBossFights) {
    struct Case {
        game::WORLD world;
        bool boss;
        const char* track;
    };
    // Piratas has no tune of its own and gets the common one. A boss fight overrides the world,
    // the hub included.
    const Case cases[] = {
        {game::WORLD::Van, false, "audio/music_hub"},
        {game::WORLD::Medieval, false, "audio/music_medieval"},
        {game::WORLD::Dinossauro, false, "audio/music_jurassic"},
        {game::WORLD::Piratas, false, "audio/music_medieval"},
        {game::WORLD::Van, true, "audio/music_boss"},
        {game::WORLD::Medieval, true, "audio/music_boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        // The world has to be set first, because ChangeMusic is told about the boss alone.
        gm->worldNow = c.world;
        sound->ChangeMusic(c.boss);
        ASSERT_TRUE(music->clip);
        EXPECT_EQ(music->clip->contentPath, c.track);
        EXPECT_TRUE(music->isPlaying());
        h.Step();
    }

    // A change to the tune already playing goes on where it was.
    gm->worldNow = game::WORLD::Medieval;
    // Medieval and Piratas share the common tune, so the second ChangeMusic below asks for the
    // clip already playing.
    sound->ChangeMusic(false);
    h.Advance(0.5f);
    gm->worldNow = game::WORLD::Piratas;
    sound->ChangeMusic(false);
    h.Step();
    // Started over, the tune would be a single frame in, about 0.02 s, instead of just past 0.5 s.
    EXPECT_GT(music->time(), 0.45f);
}

TEST_F(SoundSettings, OneShotEffectsPlayOnTheControllersOwnSource) {
    auto clip = engine::AudioClip::Create("blip", 0.2f);
    sound->PlayAudio(clip);
    EXPECT_TRUE(sound->sourceSFXMain->isPlaying());
    sound->PlayAudio(nullptr);
    // Longer than the 0.2 s blip, so the source has fallen silent unless the null clip started
    // something.
    h.Advance(0.3f);
    EXPECT_FALSE(sound->sourceSFXMain->isPlaying());
}

TEST_F(SoundSettings, AMissingTuneIsLoggedOnceAndTheGameGoesOnWithoutIt) {
    // SetUp has already loaded the scene with its good tune; what that logged must not count.
    h.log().clear();
    Load(SoundScene("audio/no_such_tune"));
    // Counts log entries, not occurrences: an entry that names the path twice is one mention.
    auto mentions = [&] {
        size_t n = 0;
        for (const auto& e : h.log().entries())
            if (e.text.find("audio/no_such_tune") != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(mentions(), 1u);

    // A tune that exists is started first, so that going to the hub has something to stop.
    gm->worldNow = game::WORLD::Medieval;
    sound->ChangeMusic(false);
    ASSERT_TRUE(music->isPlaying());
    gm->worldNow = game::WORLD::Van;
    sound->ChangeMusic(false);
    h.Advance(0.5f);
    EXPECT_FALSE(music->isPlaying()) << "the hub is silent without its tune";
    sound->ChangeMusic(true);
    EXPECT_TRUE(music->isPlaying());

    // The scene loaded again (a new game) does not say it again.
    h.engine().RequestSceneReload();
    // The reload is only requested above; these steps carry it out. The log is not cleared, so a
    // second report would make the count 2.
    h.Step(2);
    EXPECT_TRUE(game::GameMaster::Instance());
    EXPECT_EQ(mentions(), 1u);
}

TEST(SoundContent, TheValidatorReportsAMissingTune) {
    const fs::path root = fs::temp_directory_path() / "orvik_sound_validate";
    // The folder name is fixed, so leftovers of an earlier run are removed before the scene is
    // written.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "game.json") << R"({ "objects": [ { "name": "Master",
        "components": [ { "type": "SoundController", "bossBGM": "audio/lost_boss_tune" } ] } ] })";
    const std::string text = engine::ContentValidator::Validate(root, root).text();
    // The report names the file and the place in its JSON: first object, first component, then the
    // field.
    EXPECT_NE(text.find("game.json: /objects/0/components/0/bossBGM"), std::string::npos) << text;
    EXPECT_NE(text.find("audio/lost_boss_tune"), std::string::npos) << text;
    fs::remove_all(root);
}

}  // namespace
