/*
 * Plays the real game scene, records the input, then feeds the recording to a restarted engine and
 * compares the saved stores byte for byte. SetUp keeps the bytes of the starting store, and Replay
 * puts them back before restarting, so both runs begin from the same state. Both stores are read
 * after the engine has shut down. A second test writes the script by hand, using a live run only
 * to measure positions and timing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Application.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayPlayer.h"
#include "game/puzzles/CadeadoClass.h"
#include "tests/support/DemoSceneTest.h"

namespace replaysessiontest {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped game from a store of a returning player: the session is driven by input only,
// so a replay of it on a fresh engine must end in the same store.
class ReplaySession : public testsupport::DemoSceneTest {
  protected:
    ReplaySession() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {}

    // The order matters: the flag is saved to disk first, then the file's bytes are kept as the
    // starting point, and only then does the engine restart from that file. Bytes read before the
    // save would lack the flag.
    void SetUp() override {
        h.prefs().SetInt("_tutorialCompleto_", 1);
        ASSERT_TRUE(h.prefs().Save());
        startStore = readAll(storeFile());
        h.Restart();
        engine::Application::setScreenSize(1280, 720);
        ASSERT_TRUE(h.LoadScene("scenes/game.json"));
        Aim();
    }
    // Looks up the game master of the current scene and aims through its camera. A restart
    // replaces the scene, so the tests call this again after Replay before they look at objects.
    void Aim() {
        gm = game::GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        AimThrough(gm->cam.get());
    }
    fs::path storeFile() const { return h.tempDir() / engine::PrefStore::kFileName; }
    fs::path recording() const { return h.tempDir() / "session.replay"; }

    // The store name is only written into the script's header. Replay restores the starting bytes
    // to storeFile() itself and does not open a file called start.json.
    engine::ReplayScript Header() const {
        engine::ReplayScript s;
        s.store = "start.json";
        return s;
    }

    // Plays the recording back on a fresh engine started from the same store.
    std::string Replay() {
        std::string error;
        auto script = engine::ReplayScript::Load(recording(), error);
        EXPECT_TRUE(script) << error;
        // ASSERT_TRUE works only in functions returning void, so the failure is recorded above and
        // the function leaves here, before the missing script is dereferenced.
        if (!script) return {};
        {
            // The inner scope closes the stream, so the bytes have reached the file before the
            // engine restarts and reads it.
            std::ofstream out(storeFile(), std::ios::binary | std::ios::trunc);
            out << startStore;
        }
        // The script's start conditions are applied before the restart, and the player is created
        // only once the new engine is up.
        engine::ReplayPlayer::PrepareStart(*script);
        h.Restart();
        engine::ReplayPlayer player(*script);
        player.Run(h.engine());
        EXPECT_EQ(player.frame(), script->frames);
        // The recorded run also shut down before its store was read. Reading earlier here would
        // compare two different moments.
        h.engine().Shutdown();
        return readAll(storeFile());
    }

    std::string startStore;
};

TEST_F(ReplaySession, TapsThatWalkTakeAnItemAndOpenAPadlockReplayToTheSameStore) {
    std::string recorded;
    {
        // The recorder lives only inside this block, so it is gone before Replay starts feeding
        // the same input again.
        engine::InputRecorder rec(recording(), Header());
        ASSERT_TRUE(rec.ok()) << rec.error();
        h.Step(3);
        WaitForTransition();
        h.Advance(6.0f);
        // The helmet onto the armour stand's padlock, then walks about.
        Drag(Pos("/Medieval/Item_Elmo"), Pos("/Medieval/Cadeado_armadura"));
        h.Advance(3.0f);
        // Makes sure that the drag really worked before its result is used as the reference.
        ASSERT_TRUE(Obj("/Medieval/Cadeado_armadura")
                        ->GetComponent<game::CadeadoClass>()
                        ->hasPlacedObject());
        h.TapWorld({-2.0f, -3.0f, 0});
        h.Advance(3.0f);
        h.TapWorld({1.5f, -2.5f, 0});
        h.Advance(3.0f);
        ASSERT_TRUE(rec.Finish()) << rec.error();
        h.engine().Shutdown();
        recorded = readAll(storeFile());
    }
    // If the session had saved nothing new, a replay that did nothing at all would pass the
    // comparison below.
    ASSERT_NE(recorded, startStore) << "the session changed nothing to compare";
    const std::string text = readAll(recording());
    EXPECT_NE(text.find(" touch-down 0 "), std::string::npos) << text;
    EXPECT_NE(text.find(" touch-up 0 "), std::string::npos) << text;

    EXPECT_EQ(Replay(), recorded);
    Aim();
    EXPECT_TRUE(
        Obj("/Medieval/Cadeado_armadura")->GetComponent<game::CadeadoClass>()->hasPlacedObject());
}

// A file a person wrote: the helmet dragged onto the armour stand in a few lines.
TEST_F(ReplaySession, AHandWrittenDragPutsTheHelmetOnItsPadlock) {
    // This first run is only for measuring: it brings the scene to the point where the helmet can
    // be dragged, then notes the screen positions and the number of frames that took.
    h.Step(3);
    WaitForTransition();
    h.Advance(6.0f);
    const engine::Vector2 from = Screen(Pos("/Medieval/Item_Elmo"));
    const engine::Vector2 to = Screen(Pos("/Medieval/Cadeado_armadura"));
    const int64_t start = h.engine().frames();
    std::ostringstream text;
    text << "orvik-replay 1\ncontent scenes/game.json   # the shipped game\nsize 1280x720\n"
         << "store start.json\nbegin\n"
         << start << " touch-down 0 " << from.x << " " << from.y << "\n";
    // Twelve evenly spaced moves, one per frame: i = 6 is halfway and i = 12 is exactly the
    // target. Odd steps are shifted one pixel sideways, so the path is not perfectly straight,
    // while the last step has no shift.
    for (int i = 1; i <= 12; ++i) {
        const engine::Vector2 at = from + (to - from) * (static_cast<float>(i) / 12.0f);
        text << start + i << "  touch-move 0 " << at.x + static_cast<float>(i % 2) << " " << at.y
             << "\n";
    }
    // The finger rests for four frames after the last move and lifts on frame start + 16. Ending
    // at start + 200 leaves the game time to react to the drop before the store and scene are
    // checked.
    text << start + 16 << " touch-up 0 " << to.x << " " << to.y << "\n\n"
         << "end " << start + 200 << "\n";
    {
        std::ofstream out(recording(), std::ios::binary | std::ios::trunc);
        out << text.str();
    }
    Replay();
    Aim();
    EXPECT_TRUE(
        Obj("/Medieval/Cadeado_armadura")->GetComponent<game::CadeadoClass>()->hasPlacedObject())
        << text.str();
}

}  // namespace
}  // namespace replaysessiontest
