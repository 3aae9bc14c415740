/*
 * Checks that a replay delivers input on exactly the frame where the recorded run saw it. The test
 * feeds a fixed schedule of input before each of 40 frames and, after each one, writes what the
 * frame saw as a line of text. It then restarts the engine, plays the recording one frame at a
 * time and compares the lines by index. A shift of a single frame shows up as a mismatch with its
 * frame number.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/input/Input.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"

namespace replaytimingtest {
namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;

// What the frame just run saw of the input, the screen and the clock.
std::string FrameSeen() {
    // Must be called right after a frame has run, since it reads the current state of the input,
    // screen and clock. Having it all in one string lets a failed comparison print both sides in
    // full.
    std::ostringstream s;
    s << engine::Application::screenWidth() << "x" << engine::Application::screenHeight() << " dt "
      << engine::Time::deltaTime() << " |";
    for (int i = 0; i < Input::touchCount(); ++i) {
        const auto t = Input::GetTouch(i);
        s << " t" << t.fingerId << ":" << static_cast<int>(t.phase) << "@" << t.position.x << ","
          << t.position.y;
    }
    for (KeyCode k : {KeyCode::Back, KeyCode::Space, KeyCode::F3})
        s << (Input::GetKeyDown(k) ? " down" : "") << (Input::GetKeyUp(k) ? " up" : "");
    const auto a = Input::acceleration();
    s << " tilt " << a.x << "," << a.y << "," << a.z << (Input::hasAccelerometer() ? " acc" : "")
      << " mouse " << Input::GetMouseButtonDown(0) << " axis " << Input::GetAxis("Horizontal");
    return s.str();
}

// Input fed at odd moments, a resize and one long frame: the replay must show each frame the
// same input the recorded run showed it, not a frame early or late.
TEST(ReplayTiming, EveryFrameSeesWhatItSawWhenRecorded) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [] })"));
    engine::Application::setScreenSize(1280, 720);
    const auto file = h.tempDir() / "timing.replay";
    std::vector<std::string> recorded;
    engine::ReplayScript header;
    {
        engine::InputRecorder rec(file, header);
        ASSERT_TRUE(rec.ok()) << rec.error();
        for (int f = 0; f < 40; ++f) {
            if (f == 2) InputFeed::SetAccelerometerPresent(true);
            // Input is fed before the step of the same pass, so what is fed at f = 3 belongs to
            // frame 3. The moves that follow shift x by one pixel per frame, from 104.5 at f = 4
            // to 108.5 at f = 8.
            if (f == 3) InputFeed::TouchDown(0, {100.5f, 200.25f});
            if (f > 3 && f < 9) InputFeed::TouchMove(0, {100.5f + static_cast<float>(f), 200.25f});
            if (f == 9) InputFeed::TouchUp(0, {111.0f, 201.0f});
            if (f == 10) {
                InputFeed::TouchDown(1, {5, 6});  // down and up between two frames
                InputFeed::TouchUp(1, {5, 6});
                InputFeed::Key(KeyCode::Back, true);
            }
            if (f == 12) InputFeed::Key(KeyCode::Back, false);
            if (f == 15) engine::Application::setScreenSize(1024, 768);
            if (f == 17) InputFeed::Acceleration({0.25f, -0.5f, -0.75f});
            if (f == 20) InputFeed::MouseButton(0, true);
            if (f == 21) InputFeed::MouseButton(0, false);
            if (f == 22) InputFeed::Axis("Horizontal", 0.5f);
            if (f == 25) InputFeed::TouchDown(2, {1, 1});
            if (f == 27) InputFeed::TouchCancel(2);
            // Input on the very last frame must not be dropped when the recording is finished.
            // Frame 39 is still inside a script of 40 frames.
            if (f == 39) InputFeed::Key(KeyCode::F3, true);
            // Frame 30 alone lasts 0.05 s, so the recording has to carry frame lengths too, or the
            // replayed line would show a different dt.
            h.engine().Step(f == 30 ? 0.05f : h.dt());
            recorded.push_back(FrameSeen());
        }
        ASSERT_TRUE(rec.Finish()) << rec.error();
    }
    std::string error;
    auto script = engine::ReplayScript::Load(file, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->frames, 40);

    engine::ReplayPlayer::PrepareStart(*script);
    h.Restart();
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [] })"));
    // The recorded run leaves state behind, such as the axis at 0.5 and F3 held down. Without the
    // reset, the first replayed frames could see it before the script sets it.
    InputFeed::Reset();
    engine::ReplayPlayer player(*script);
    // StepFrame runs one frame per call and returns false once the script has no more, so the
    // number of lines is also the number of frames played.
    std::vector<std::string> replayed;
    while (player.StepFrame(h.engine())) replayed.push_back(FrameSeen());
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i;
}

}  // namespace
}  // namespace replaytimingtest
