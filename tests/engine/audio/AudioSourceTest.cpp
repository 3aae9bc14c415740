#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioSource;
using engine::testing::TestHarness;

namespace {

// Records what the sources ask of the sound output.
class FakeBackend : public engine::AudioBackend {
  public:
    struct Voice {
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    };
    std::map<int, Voice>* voices;
    explicit FakeBackend(std::map<int, Voice>* v) : voices(v) {}
    int Play(const AudioClip& clip, float volume, bool loop) override {
        int id = static_cast<int>(voices->size()) + 1;
        (*voices)[id] = Voice{clip.name, volume, loop, false, false};
        return id;
    }
    void Stop(int voice) override { (*voices)[voice].stopped = true; }
    void SetPaused(int voice, bool paused) override { (*voices)[voice].paused = paused; }
    void SetVolume(int voice, float volume) override { (*voices)[voice].volume = volume; }
};

// 16-bit mono silence of `seconds` at 8 kHz.
std::string SilentWav(double seconds) {
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const uint32_t data = static_cast<uint32_t>(seconds * 8000) * 2;
    std::string w = "RIFF";
    put(w, 36 + data, 4);
    w += "WAVEfmt ";
    put(w, 16, 4);
    put(w, 1, 2);
    put(w, 1, 2);
    put(w, 8000, 4);
    put(w, 16000, 4);
    put(w, 2, 2);
    put(w, 16, 2);
    w += "data";
    put(w, data, 4);
    w.append(data, '\0');
    return w;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("orvik-audio-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "audio");
        std::ofstream(root / "audio" / "beep.wav", std::ios::binary) << SilentWav(0.5);
        std::ofstream(root / "audio" / "tune.wav", std::ios::binary) << SilentWav(2.0);
        TestHarness::Options o;
        o.contentRoot = root;
        h = std::make_unique<TestHarness>(o);
        ASSERT_TRUE(h->LoadSceneText(R"({ "objects": [
          { "name": "Sfx", "components": [ { "type": "AudioSource", "clip": "audio/beep", "playOnAwake": false } ] },
          { "name": "Music", "components": [ { "type": "AudioSource", "clip": "audio/tune", "loop": true, "volume": 0.5 } ] }
        ] })"));
        sfx = h->scene().Find("Sfx")->GetComponent<AudioSource>();
        music = h->scene().Find("Music")->GetComponent<AudioSource>();
    }
    void TearDown() override {
        engine::AudioOutput::Uninstall();
        h.reset();
        fs::remove_all(root);
    }
    // Frames, from the one after Play, during which the source still reports playing.
    int framesPlaying(AudioSource& s) {
        int n = 0;
        for (int i = 0; i < 1000 && s.isPlaying(); ++i) {
            h->Step();
            if (s.isPlaying()) ++n;
        }
        return n;
    }

    fs::path root;
    std::unique_ptr<TestHarness> h;
    AudioSource* sfx = nullptr;
    AudioSource* music = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, APlayedClipReportsPlayingForItsLengthInRealFrameTime) {
    EXPECT_FALSE(sfx->isPlaying());
    sfx->Play();
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_EQ(framesPlaying(*sfx), 29);  // 0.5 s at 60 frames a second: frame 30 sees it ended
    EXPECT_FALSE(sfx->isPlaying());

    // A paused game (time scale 0) does not stretch a sound.
    engine::Time::setTimeScale(0.0f);
    sfx->Play();
    EXPECT_EQ(framesPlaying(*sfx), 29);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(AudioSourceTest, LoopsStayPlayingAndWrapTheirTime) {
    ASSERT_TRUE(music->isPlaying());  // played on awake
    h->Advance(5.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0f, 0.05f);

    // Looping switched off: it ends at the end of the current pass.
    music->loop = false;
    h->Advance(0.9f);
    EXPECT_TRUE(music->isPlaying());
    h->Advance(0.2f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsStopPauseAndClipChanges) {
    // A one-shot plays over no clip at all and counts as playing.
    auto click = AudioClip::Create("click", 0.25f);
    sfx->clip.reset();
    sfx->PlayOneShot(click);
    EXPECT_TRUE(sfx->isPlaying());
    h->Advance(0.3f);
    EXPECT_FALSE(sfx->isPlaying());

    // Pause keeps the remaining time; Stop ends the clip and the one-shots together.
    music->PlayOneShot(click);
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    float at = music->time();
    h->Advance(1.0f);
    EXPECT_FLOAT_EQ(music->time(), at);
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());

    // Giving a playing source another clip ends the old one at once.
    music->Play();
    music->clip = AudioClip::Create("boss", 3.0f);
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndSwitchingOnPlaysOnAwake) {
    ASSERT_TRUE(music->isPlaying());
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    music->Play();  // refused while off
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(h->log().contains("cannot play while it is switched off"));
    music->gameObject().SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.0f, 1e-6f);
}

TEST_F(AudioSourceTest, TheBackendHearsPlayStopAndVolumesTimesTheMasterVolume) {
    std::map<int, FakeBackend::Voice> voices;
    engine::AudioOutput::Install(std::make_unique<FakeBackend>(&voices));
    engine::AudioListener::setVolume(0.5f);
    music->Play();
    sfx->volume = 0.8f;
    sfx->Play();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[1].clip, "tune");
    EXPECT_TRUE(voices[1].loop);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.4f);

    music->volume = 1.0f;  // a music fade writes the volume every frame
    h->Step();
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
    music->mute = true;
    h->Step();
    EXPECT_FLOAT_EQ(voices[1].volume, 0.0f);

    h->Advance(0.6f);  // the sound effect ended by itself; the source lets its voice go
    EXPECT_TRUE(voices[2].stopped);
    EXPECT_FALSE(voices[1].stopped);
    music->Pause();
    EXPECT_TRUE(voices[1].paused);
    music->gameObject().SetActive(false);
    EXPECT_TRUE(voices[1].stopped);
}
