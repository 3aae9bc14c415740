#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the player or a script asked the game to do.
struct CommandLine {
    enum class Mode { Play, Headless, Validate, Screenshot, Replay, Solve, Help };
    Mode mode = Mode::Play;
    std::filesystem::path scene = "scenes/game.json";
    std::filesystem::path prefsDir;  // empty: the default folder
    std::filesystem::path contentRoot;
    std::filesystem::path validateTarget;
    std::filesystem::path screenshot;
    std::string room;  // a screenshot of this room: its world is entered and Orvik stands in it
    std::filesystem::path record;  // write the inputs of the session here
    std::filesystem::path replay;  // play this recording back headless
    float seconds = 0.0f;          // 0: not given (until quit; one second for a screenshot)
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool verbose = false;
    bool overlay = false;  // the developer overlay from the start
    // The exhibition demo: its own scene, and its own preference folder unless --prefs names
    // one, so a visitor's restart never touches a family's saved game.
    bool kiosk = false;
    uint64_t seed = 1;
    size_t maxStates = 2'000'000;  // solve: the search stops there

    static constexpr const char* kKioskScene = "scenes/kiosk.json";
    static constexpr const char* kKioskPrefsFolder = "kiosk";
    static constexpr const char* kTilesScene = "scenes/tiles.json";
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr uint64_t kMaxSolverStates = 100'000'000;
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 8192;

    // Returns nullopt and fills `error` when the arguments make no sense.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
