// The game killed at any moment (kill -9) starts again with the state of its last whole frame.
//
// The test program runs itself as the game: a child process plays the demo game with its saved
// game in a file and reports each finished frame on stdout; the parent kills it at seeded random
// moments, checks the file, and starts it again on the same file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/LoadContext.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildEnv = "ORVIK_KILLED_GAME_DIR";
constexpr const char* kFrameKey = "test_frame";
constexpr int kFramesPerKey = 30;

// The frame's whole state is a function of its number, so a file mixing two frames shows.
float ItemX(int frame, int item) { return static_cast<float>(item) + 0.001f * (frame % 4000); }
float ItemY(int frame) { return -2.0f - 0.0005f * (frame % 3000); }
std::string KeyName(int j) { return "Chave_" + std::to_string(j) + "_chaveLivro_"; }

void Say(const std::string& line) {
    const std::string text = line + "\n";
    ssize_t ignored = ::write(1, text.data(), text.size());
    (void)ignored;
}

// The child: plays until killed. Each frame moves every item (and saves it as a drop does) and
// every 30th frame collects a book key (as the pickup does); the frame number goes with them.
TEST(KilledGameChild, Play) {
    const char* dir = std::getenv(kChildEnv);
    if (!dir) GTEST_SKIP() << "run by KilledGame.StartsAgainFromItsLastWholeFrame";
    engine::Log::SetEcho(false);
    engine::Engine::Options o;
    o.prefsFile = fs::path(dir) / engine::PrefStore::kFileName;
    engine::Engine e(o);
    engine::Application::setSkipIntro(true);  // straight into the game, as a returning player
    engine::LoadReport report;
    ASSERT_TRUE(e.LoadScene("scenes/game.json", report)) << report.text();
    e.Step(1.0f / 60.0f);  // the saved game is loaded in the first frame
    GameMaster* gm = GameMaster::Instance();
    ASSERT_NE(gm, nullptr);

    // What came back must be the file's frame.
    const int restored = AppPrefs::GetInt(kFrameKey, 0);
    int item = 0;
    bool same = true;
    for (const auto& [name, obj] : gm->chavesDictionary) {
        ++item;
        if (restored == 0) continue;
        const engine::Vector3 p = obj->transform().localPosition();
        same = same && std::fabs(p.x - ItemX(restored, item)) < 1e-4f &&
               std::fabs(p.y - ItemY(restored)) < 1e-4f;
    }
    same = same && gm->chavesTotal == restored / kFramesPerKey;
    Say("restored " + std::to_string(restored) + (same ? " same" : " different"));

    for (int frame = restored + 1;; ++frame) {
        int i = 0;
        for (const auto& [name, obj] : gm->chavesDictionary) {
            ++i;
            auto* place = obj->GetComponent<ChavePosition>();
            place->posLocal = {ItemX(frame, i), ItemY(frame), 0.0f};
            place->SavePos();
        }
        if (frame % kFramesPerKey == 0) {
            AppPrefs::SetInt(KeyName(frame / kFramesPerKey - 1), 0);
            gm->incrementChaves(1);
            AppPrefs::SetInt("_chvsTtl_", gm->chavesTotal);
        }
        AppPrefs::SetInt(kFrameKey, frame);
        e.Step(1.0f / 60.0f);  // saved at its end
        Say("frame " + std::to_string(frame));
    }
}

struct ChildRun {
    int lastFrame = -1;  // the last frame reported finished
    int restored = -1;
    bool restoredSame = false;
};

// Kills the child `after` its launch, or, with `afterReady`, that long after it has restored the
// saved game and begun to play (a slow build may take seconds to start).
ChildRun RunAndKill(const fs::path& dir, std::chrono::milliseconds after, bool afterReady) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv(kChildEnv, dir.c_str(), 1);
        const char* argv[] = {"/proc/self/exe", "--gtest_filter=KilledGameChild.Play", nullptr};
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    if (afterReady) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (text.find("restored ") == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            if ((n = ::read(out[0], buf, sizeof buf)) <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
    }
    std::this_thread::sleep_for(after);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);

    ChildRun run;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line cut by the kill
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind("frame ", 0) == 0) run.lastFrame = std::stoi(line.substr(6));
        if (line.rfind("restored ", 0) == 0) {
            run.restored = std::stoi(line.substr(9));
            run.restoredSame = line.find(" same") != std::string::npos;
        }
    }
    return run;
}

TEST(KilledGame, StartsAgainFromItsLastWholeFrame) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-killed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> moment(5, 600);

    int previous = 0;
    int roundsPlayed = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every other kill falls while the game starts (loading, restoring), the others while
        // it plays.
        const bool playing = round % 2 == 1;
        const ChildRun run = RunAndKill(dir, std::chrono::milliseconds(moment(random)), playing);

        // The file reads back whole: nothing moved aside, no key left out.
        engine::PrefStore store(dir / engine::PrefStore::kFileName);
        EXPECT_FALSE(store.quarantined());
        EXPECT_FALSE(store.keptCopy());
        const int frame = store.GetInt(kFrameKey, 0);

        if (run.restored >= 0) {
            // The child's start restored exactly what the last run left.
            EXPECT_EQ(run.restored, previous);
            EXPECT_TRUE(run.restoredSame);
        }
        // Every reported frame is in the file; at most the frame cut by the kill is missing.
        if (run.lastFrame >= 0) {
            EXPECT_GE(frame, run.lastFrame);
            EXPECT_LE(frame, run.lastFrame + 1);
            if (run.lastFrame > previous) ++roundsPlayed;
        } else {
            EXPECT_LE(frame, previous + 1);
        }
        EXPECT_GE(frame, previous);

        // One frame's state, not a mix: items, keys and total agree with the frame number.
        if (frame > 0) {
            const char* items[] = {"Item_Elmo",         "Item_Foice", "Item_Balde",   "Item_Tocha",
                                   "Item_Saco_Farinha", "Item_Maca",  "Item_Alavanca"};
            for (int i = 1; i <= 7; ++i) {
                EXPECT_NEAR(store.GetFloat(std::string(items[i - 1]) + "_posX_"), ItemX(frame, i),
                            1e-5f)
                    << items[i - 1];
            }
            int keys = 0;
            for (const auto& [key, value] : store.values())
                if (key.size() > 12 && key.compare(key.size() - 12, 12, "_chaveLivro_") == 0)
                    ++keys;
            EXPECT_EQ(keys, frame / kFramesPerKey);
            EXPECT_EQ(store.GetInt("_chvsTtl_"), frame / kFramesPerKey);
            EXPECT_NEAR(store.GetFloat("Item_Elmo_posY_"), ItemY(frame), 1e-5f);
            EXPECT_EQ(store.GetInt("Item_Elmo_world_", -1), 0);
        }
        previous = frame;
    }
    // Kills fell while the game was playing, not only while it was starting.
    EXPECT_GE(roundsPlayed, 4);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace game
