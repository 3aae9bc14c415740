/*
 * Runs a video player on a small clip written to a temporary folder and checks its frames, end,
 * looping and sound against the test clock. The fixture writes four SVG frames, a WAV track and
 * the clip description, then loads a scene whose player draws into an Image; the tests move time
 * through the harness and read the image's sprite path. A backend that plays nothing notes the
 * track's volume and stops in maps the test owns. The last test needs no scene: it hands broken
 * clip descriptions to the content validator.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/audio/AudioOutput.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

namespace fs = std::filesystem;
using engine::VideoPlayer;
using engine::testing::TestHarness;

namespace {

// Counts the voices the sound track opens and the volume it is given.
class TrackBackend : public engine::AudioBackend {
  public:
    std::map<int, float>* volumes;
    std::map<int, bool>* stopped;
    TrackBackend(std::map<int, float>* v, std::map<int, bool>* s) : volumes(v), stopped(s) {}
    int Play(const engine::AudioClip&, float volume, bool) override {
        // Ids count up from 1 as entries are added and none is erased, so the first voice opened
        // is 1, the key the sound test reads.
        int id = static_cast<int>(volumes->size()) + 1;
        (*volumes)[id] = volume;
        return id;
    }
    void Stop(int voice) override { (*stopped)[voice] = true; }
    void SetPaused(int, bool) override {}
    void SetVolume(int voice, float volume) override { (*volumes)[voice] = volume; }
};

class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of one another's
        // folders.
        root = fs::temp_directory_path() /
               ("orvik-video-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "video" / "intro");
        fs::create_directories(root / "audio");
        for (int i = 0; i < 4; ++i)
            std::ofstream(root / "video" / "intro" / ("f00" + std::to_string(i) + ".svg"))
                << R"(<svg width="64" height="36"></svg>)";
        // A sound track of one second: "RIFF" header, 8 kHz 8-bit mono.
        std::string wav = "RIFF";
        // Appends the lowest n bytes of v, low byte first as WAV wants: put(8000, 4) gives 40 1f
        // 00 00 in hex.
        auto put = [&](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for
        // the data chunk's header, then the 8000 samples.
        put(36 + 8000, 4);
        wav += "WAVEfmt ";
        put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(8000, 4), put(1, 2), put(8, 2);
        wav += "data";
        put(8000, 4);
        // 0x80 is silence in unsigned 8-bit sound. At 8000 samples a second this lasts 1 s, as
        // long as four frames at 4 a second.
        wav.append(8000, '\x80');
        std::ofstream(root / "audio" / "intro.wav", std::ios::binary) << wav;
        std::ofstream(root / "video" / "intro.json") << R"({ "width": 1280, "height": 720, "fps": 4,
            "frames": { "pattern": "video/intro/f%03d", "count": 4 }, "audio": "audio/intro" })";
        TestHarness::Options o;
        o.contentRoot = root;
        h = std::make_unique<TestHarness>(o);
        ASSERT_TRUE(h->LoadSceneText(R"({ "objects": [
          { "name": "Canvas", "children": [ { "name": "VideoRect", "components": [ { "type": "Image" } ] } ] },
          { "name": "Video", "components": [
              { "type": "VideoPlayer", "clip": "video/intro", "targetImage": "/Canvas/VideoRect" } ] } ] })"));
        player = h->scene().Find("Video")->GetComponent<VideoPlayer>();
        image = h->scene().Find("/Canvas/VideoRect")->GetComponent<engine::Image>();
    }
    void TearDown() override {
        engine::AudioOutput::Uninstall();
        // The scene goes before the files it was loaded from.
        h.reset();
        fs::remove_all(root);
    }
    std::string shown() const { return image->sprite ? image->sprite->contentPath : "none"; }

    fs::path root;
    std::unique_ptr<TestHarness> h;
    VideoPlayer* player = nullptr;
    engine::Image* image = nullptr;
};

}  // namespace

TEST_F(VideoPlayerTest, FramesAdvanceOnTheClockAndPlaybackEndsOnTheLastFrame) {
    EXPECT_EQ(player->width(), 1280);
    EXPECT_EQ(player->height(), 720);
    EXPECT_FALSE(player->isPlaying());
    int ends = 0;
    player->loopPointReached.push_back([&](VideoPlayer& p) {
        ++ends;
        EXPECT_FALSE(p.isPlaying());
    });
    player->Play();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(shown(), "video/intro/f000");
    // 0.3 s at 4 frames a second is 1.2 frames in, so frame 1 shows.
    h->Advance(0.3f);
    EXPECT_EQ(shown(), "video/intro/f001");
    // 0.8 s in all makes 3.2, the last frame, which still has 0.2 s to run.
    h->Advance(0.5f);
    EXPECT_EQ(shown(), "video/intro/f003");
    EXPECT_TRUE(player->isPlaying());
    h->Advance(0.25f);  // past 1 s: the clip's four frames at 4 a second
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shown(), "video/intro/f003");
    h->Advance(1.0f);
    EXPECT_EQ(ends, 1);

    // Played again after the end it starts over.
    player->Play();
    EXPECT_EQ(shown(), "video/intro/f000");
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, PauseStopLoopingAndTheSoundTrackVolume) {
    std::map<int, float> volumes;
    std::map<int, bool> stopped;
    // Installed before Play, so that the track's voice opens on this backend.
    engine::AudioOutput::Install(std::make_unique<TrackBackend>(&volumes, &stopped));
    player->SetDirectAudioVolume(0, 0.0f);
    player->Play();
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_FLOAT_EQ(volumes[1], 0.0f);
    // The splash raises the track volume frame by frame.
    for (int i = 0; i < 30; ++i) {
        // Thirty frames of 1/60 s add up to 0.5. The tolerance below is less than one such frame,
        // so a volume passed on a frame late would fail.
        player->SetDirectAudioVolume(0, player->GetDirectAudioVolume(0) + h->dt());
        h->Step();
    }
    EXPECT_NEAR(volumes[1], 0.5f, 0.01f);

    player->Pause();
    double at = player->time();
    h->Advance(2.0f);
    EXPECT_DOUBLE_EQ(player->time(), at);
    EXPECT_TRUE(player->isPaused());
    player->Stop();
    EXPECT_TRUE(stopped[1]);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);

    int loops = 0;
    player->loopPointReached.push_back([&](VideoPlayer&) { ++loops; });
    player->isLooping = true;
    player->Play();
    // The 1 s clip reaches its end at 1 s and at 2 s; 2.6 s lies inside the third round.
    h->Advance(2.6f);
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(player->isPlaying());
    player->gameObject().SetActive(false);  // the splash destroys the player when the game starts
    EXPECT_FALSE(player->isPlaying());
}

TEST(VideoClipFile, BrokenDescriptionsAreReportedByTheValidator) {
    fs::path root = fs::temp_directory_path() / ("orvik-videofile-" + std::to_string(::getpid()));
    fs::create_directories(root / "video");
    std::ofstream(root / "video" / "a.json")
        << R"({ "width": 0, "height": 10, "fps": 12, "frames": ["video/none"] })";
    std::ofstream(root / "video" / "b.json")
        << R"({ "width": 8, "height": 8, "fps": 12, "frames": { "pattern": "f%s", "count": 2 } })";
    // Both faults of a.json are expected in one report, so validation must go on after the first.
    auto report = engine::ContentValidator::Validate(root, root);
    std::string text = report.text();
    EXPECT_NE(text.find("a.json: /width: expected a whole number of pixels above 0"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("a.json: /frames/0: no resource at \"video/none\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("b.json: /frames/pattern: expected a path with one number field"),
              std::string::npos)
        << text;
    fs::remove_all(root);
}
