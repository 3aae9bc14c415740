#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

// Echo on, as the game has it, restored afterwards for the quiet test runs.
class LogEcho : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEcho(true); }
    void TearDown() override {
        engine::Log::SetVerbose(false);
        engine::Log::SetEcho(false);
    }
    static std::string echoOf(void (*write)()) {
        ::testing::internal::CaptureStderr();
        write();
        return ::testing::internal::GetCapturedStderr();
    }
};

void writeAll() {
    engine::Log::Debug("walk watched");
    engine::Log::Info("saved");
    engine::Log::Warning("no sound");
    engine::Log::Error("broken scene");
}

}  // namespace

TEST_F(LogEcho, DebugLinesReachTheTerminalOnlyWhenVerbose) {
    engine::LogCapture capture;
    EXPECT_EQ(echoOf(writeAll), "saved\nwarning: no sound\nerror: broken scene\n");
    engine::Log::SetVerbose(true);
    EXPECT_EQ(echoOf(writeAll),
              "debug: walk watched\nsaved\nwarning: no sound\nerror: broken scene\n");
    // Captures see every line whatever the verbosity.
    EXPECT_EQ(capture.count(engine::LogLevel::Debug), 2u);
    EXPECT_TRUE(capture.containsExact("walk watched"));
}
