/*
 * Launches the built game as a child process and judges it from outside, by its exit code, its
 * printed text and the files it leaves. The run helper gives each launch a temporary folder,
 * starts the program, interrupts it if asked, waits for its end and returns an Outcome. On top of
 * it the tests cover headless runs, usage errors, recording and replaying, the solver and the
 * validator. OtherContent supplies a scratch copy of the content, so that a test can damage files
 * without touching the originals.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;   // -1: killed by a signal
    std::string output;  // stdout and stderr together
};

// A file that does not exist yet reads as an empty string. The polling in run relies on this,
// since it may look before the child has created its output file.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the built game the way a player's shell would, with preferences in a private folder,
// without the environment variables in `unset`; sent SIGINT once `interruptOn` shows in its
// output, when given.
Outcome run(const std::vector<std::string>& argsIn, const std::vector<std::string>& unset = {},
            const std::string& interruptOn = "") {
    // The process id keeps test programs running side by side apart, and the counter separates the
    // launches within one of them.
    static int n = 0;
    const fs::path dir =
        fs::temp_directory_path() /
        ("orvik-program-test-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::create_directories(dir);
    const fs::path out = dir / "output.txt";
    std::vector<std::string> args = {ORVIK_PROGRAM};
    args.insert(args.end(), argsIn.begin(), argsIn.end());
    const pid_t pid = fork();
    if (pid == 0) {
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both streams share one open file and so one write position; their texts follow each
        // other instead of overwriting. Input comes from /dev/null, so the game can't wait on the
        // terminal of whoever runs the tests.
        dup2(fd, 1);
        dup2(fd, 2);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        for (auto& u : unset) unsetenv(u.c_str());
        // Set after the removals, so the private folder holds even if a caller lists this variable
        // in unset.
        setenv("ORVIK_PREFS_DIR", dir.c_str(), 1);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached just when execv fails. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process, and 127 can't be mistaken for the 0,
        // 1 and 2 the tests expect.
        _exit(127);
    }
    if (!interruptOn.empty()) {
        // The wait is bounded: after 60 seconds without the text the signal is sent anyway, and
        // the test's own checks then judge the output.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (readFile(out).find(interruptOn) == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few frames more
        // The child has not been waited for yet, so its process id can't have passed to another
        // process even if it has already ended.
        kill(pid, SIGINT);
    }
    int status = 0;
    // The output is read again after this, once the child has ended and can write no more.
    waitpid(pid, &status, 0);
    Outcome o;
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.output = readFile(out);
    std::error_code ec;
    // With the error code given, a failed cleanup does not throw and the outcome is still
    // returned.
    fs::remove_all(dir, ec);
    return o;
}

const fs::path kContent = ORVIK_CONTENT_DIR;

// A copy of the demo content somewhere else, to validate a folder that is not the default.
class OtherContent : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("orvik-other-content-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left, so that the copy
        // starts from the real content alone.
        fs::remove_all(root);
        fs::copy(kContent, root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next launch. rel must be relative, as joining an absolute path
    // would discard root.
    void write(const fs::path& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
};

}  // namespace

TEST(Program, WithoutADisplaySaysSoInOneLineAndRunsHeadless) {
    // --headless is not given: the fallback has to come from the program itself once the display
    // variables are gone. The whole output is compared, so one extra line fails the test. At 60
    // frames a second, 0.5 s makes 30 frames.
    auto o = run({"--seconds", "0.5"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_EQ(o.output,
              "orvik: no display (only SDL's invisible \"offscreen\" video driver started); "
              "running the game headless for 0.5 s\n"
              "ran 30 frames headless (0.50 s of game time)\n");
}

TEST(Program, HeadlessWithoutALimitRunsUntilCtrlC) {
    // The first debug lines show the run is under way; it then stops only when told to.
    auto o = run({"--headless", "--verbose"}, {}, "debug: ");
    // Code 0 means the program caught the interrupt and ended in its own way; death by the signal
    // would give -1.
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_NE(o.output.find("frames headless"), std::string::npos) << o.output;
}

TEST(Program, RejectsNonsenseWithTheUsage) {
    for (const char* seconds : {"0", "-0", "inf", "1e30"}) {
        auto o = run({"--headless", "--seconds", seconds});
        // Usage errors exit with 2, apart from the 1 that failed replays, solves and validations
        // give.
        EXPECT_EQ(o.exitCode, 2) << seconds;
        EXPECT_NE(o.output.find("usage:"), std::string::npos) << o.output;
    }
}

// Leaving these scenes used to crash in the items' OnDisable.
TEST(Program, GameScenesEndCleanly) {
    for (const char* scene : {"scenes/worlds/medieval_items.json", "scenes/characters.json"}) {
        auto o = run({"--headless", "--seconds", "2", "--scene", scene});
        EXPECT_EQ(o.exitCode, 0) << scene << "\n" << o.output;
        EXPECT_NE(o.output.find("ran 120 frames headless"), std::string::npos) << o.output;
    }
}

// A headless session recorded and replayed through the program: the same store at the end,
// from a new game and from the store the second recording started from.
TEST(Program, RecordsAndReplaysToTheSameStore) {
    const fs::path dir =
        fs::temp_directory_path() / ("orvik-program-replay-" + std::to_string(getpid()));
    // The folder must start empty: a leftover store would keep the first recording from being a
    // new game and would make the replays refuse their target folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"first", "second"}) {
        const fs::path file = dir / (std::string(name) + ".replay");
        // Both rounds play in the same "played" folder, so the second starts from the store the
        // first left there. Each replay gets a fresh folder of its own.
        auto rec = run({"--headless", "--seconds", "2", "--record", file.string(), "--prefs",
                        (dir / "played").string()});
        ASSERT_EQ(rec.exitCode, 0) << rec.output;
        EXPECT_NE(rec.output.find("recorded 120 frames in " + file.string()), std::string::npos)
            << rec.output;
        const fs::path out = dir / (std::string("replayed-") + name);
        auto rep = run({"--replay", file.string(), "--prefs", out.string()});
        ASSERT_EQ(rep.exitCode, 0) << rep.output;
        EXPECT_NE(rep.output.find("replayed 120 frames (2.00 s of game time) in "),
                  std::string::npos)
            << rep.output;
        EXPECT_NE(rep.output.find("x real time"), std::string::npos) << rep.output;
        // Compared within the round, because the next recording changes the store in "played".
        EXPECT_EQ(readFile(out / "prefs.json"), readFile(dir / "played" / "prefs.json")) << name;
    }
    EXPECT_NE(readFile(dir / "first.replay").find("store new\n"), std::string::npos);
    EXPECT_NE(readFile(dir / "second.replay").find("store second.replay.store.json\n"),
              std::string::npos)
        << readFile(dir / "second.replay");

    // A folder that holds a store already is not written over.
    const std::string kept = readFile(dir / "replayed-first" / "prefs.json");
    auto again = run({"--replay", (dir / "first.replay").string(), "--prefs",
                      (dir / "replayed-first").string()});
    EXPECT_EQ(again.exitCode, 1) << again.output;
    EXPECT_NE(again.output.find("already holds a store"), std::string::npos) << again.output;
    EXPECT_EQ(readFile(dir / "replayed-first" / "prefs.json"), kept);

    // A damaged file names itself and the line; a missing starting store is reported too.
    for (const auto& [text, says] : std::vector<std::pair<std::string, std::string>>{
             {"orvik-replay 1\nbegin\n12 touch-down 0 1e9 5\nend 20\n", "bad.replay:3: "},
             {"orvik-replay 1\nstore gone.json\nbegin\nend 20\n", "gone.json"},
             {std::string("\x7f"
                          "ELF\0\0",
                          6),
              "bad.replay:1: "}}) {
        {
            // The inner block closes the stream before the program reads the file. Binary mode and
            // the explicit length of 6 keep the zero bytes at the end of the last text.
            std::ofstream bad(dir / "bad.replay", std::ios::binary | std::ios::trunc);
            bad << text;
        }
        auto o = run({"--replay", (dir / "bad.replay").string()});
        EXPECT_EQ(o.exitCode, 1) << o.output;
        EXPECT_NE(o.output.find(says), std::string::npos) << o.output;
    }
    fs::remove_all(dir);
}

TEST(Program, ActionsDoNotChatterUnlessVerbose) {
    auto quiet = run({"--headless", "--seconds", "3"});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.output, "ran 180 frames headless (3.00 s of game time)\n");
    for (const char* scene : {"--kiosk", "--tiles"}) {
        auto other = run({scene, "--headless", "--seconds", "3"});
        EXPECT_EQ(other.exitCode, 0) << scene;
        EXPECT_EQ(other.output, "ran 180 frames headless (3.00 s of game time)\n") << scene;
    }
    // The same run with --verbose does print actions, which shows that the silence above is not
    // for want of anything happening.
    auto verbose = run({"--headless", "--seconds", "3", "--verbose"});
    EXPECT_NE(verbose.output.find("debug: Orvik entered "), std::string::npos) << verbose.output;
}

TEST(Program, SolveFailsOnADeadEndOrACutShortSearch) {
    // The shipped game itself is solved in test_game_solver.
    const std::string fixtures = std::string(ORVIK_TEST_DATA_DIR) + "/solver";
    auto fine = run({"--content", fixtures, "solve", "--scene", "finishable.json"});
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
    EXPECT_NE(fine.output.find("the content is finishable"), std::string::npos) << fine.output;
    auto dead = run({"--content", fixtures, "solve", "--scene", "dead_end.json"});
    EXPECT_EQ(dead.exitCode, 1) << dead.output;
    EXPECT_NE(dead.output.find("dead end: after \"put Item_Elmo on Cadeado_poco\""),
              std::string::npos)
        << dead.output;
    // A limit of one state cuts the search off. That counts as a failure, because an unfinished
    // search has not shown that the game can be completed.
    auto cut = run({"solve", "--max-states", "1"});
    EXPECT_EQ(cut.exitCode, 1) << cut.output;
    EXPECT_NE(cut.output.find("stopped at the state limit"), std::string::npos) << cut.output;
}

TEST_F(OtherContent, ValidateChecksWhatItIsGivenAndCountsTheFiles) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const std::string r = root.string();
    // These run while the copy is still intact. The first three name the same folder in different
    // ways; medieval.json is no scene by itself and is checked through the scene that includes it;
    // the last gives its path relative to the content folder.
    const std::vector<Case> good = {
        {{"validate", r}, 0, "content folder; "},
        {{"--content", r, "validate"}, 0, "content folder; "},
        {{"validate", "--content", r}, 0, "content folder; "},
        {{"validate", r + "/scenes/game.json"}, 0, "files checked in " + r + ")"},
        {{"validate", r + "/scenes/worlds/medieval.json"},
         0,
         "included scene file, checked through scenes/game.json"},
        {{"validate", r + "/Prefebs/UI_MovingObject.json"}, 0, "(prefab; 1 file checked"},
        {{"validate", r + "/anim/orvik.json"}, 0, "(animator controller; 1 file checked"},
        {{"--content", r, "validate", "scenes/game.json"}, 0, "(scene; "},
    };
    for (const auto& c : good) {
        auto o = run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args.back() << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
    }

    // Faults in each kind of file are found wherever the content lives.
    write("scenes/worlds/medieval_items.json", R"({ "objects": [ { "name": 7 } ] })");
    // Each file gets a different kind of fault: a number where a name belongs, an unknown
    // component type, and text that is not JSON.
    write("Prefebs/UI_MovingObject.json",
          R"({ "name": "P", "components": [ { "type": "Nope" } ] })");
    write("anim/orvik.json", "{ not json");
    // The broken items file has to be reported through the folder and through game.json, which
    // includes it, as well as when named directly. The last three rows do not depend on the
    // damage: they name something validate has no check for.
    const std::vector<Case> bad = {
        {{"validate", r}, 1, "medieval_items.json: /objects/0/name"},
        {{"validate", r + "/scenes/game.json"}, 1, "medieval_items.json: /objects/0/name"},
        {{"validate", r + "/scenes/worlds/medieval_items.json"}, 1, " files checked"},
        {{"validate", r + "/Prefebs/UI_MovingObject.json"}, 1, "\"Nope\""},
        {{"validate", r + "/anim/orvik.json"}, 1, "orvik.json"},
        {{"validate", "/etc/passwd"}, 1, "/etc/passwd: not a file validate can check"},
        {{"validate", r + "/sprites"}, 1, "nothing to check in this folder"},
        {{"validate", r + "/no-such.json"}, 1, "no such file or folder"},
    };
    for (const auto& c : bad) {
        auto o = run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args.back() << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args.back() << "\n" << o.output;
        // Even a failed validation must say what was checked, and must not claim that the content
        // is valid.
        EXPECT_NE(o.output.find("checked"), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("content is valid"), std::string::npos) << o.output;
    }
}
