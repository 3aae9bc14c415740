#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Application.h"
#include "engine/input/InputEvent.h"

namespace engine {

// A recorded session as text (docs/REPLAY.md): a header saying how the game was started, then
// one line per thing the simulation consumed at a frame start, then the number of frames run.
struct ReplayScript {
    static constexpr int kVersion = 1;
    static constexpr int64_t kMaxFrames = 60LL * 60 * 60 * 24;  // a day at 60 frames a second
    static constexpr uint64_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxFinger = 63;
    static constexpr int kMaxButton = 7;
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr float kMaxTilt = 100.0f;
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 8192;

    struct Entry {
        enum class Type { Input, Screen, FrameTime };
        int64_t frame = 0;  // the frame (from 0) whose start consumes it
        Type type = Type::Input;
        InputEvent input;
        int width = 0, height = 0;
        float dt = 0.0f;
        bool operator==(const Entry&) const = default;
    };

    std::string scene = "scenes/game.json";  // in the content folder
    int width = 1280, height = 720;
    uint64_t seed = 1;
    SystemLanguage language = SystemLanguage::English;
    std::string store;  // empty: a new game; else a store file beside the script
    float step = 1.0f / 60.0f;
    std::vector<Entry> entries;  // in frame order
    int64_t frames = 0;

    // "FILE:LINE: what is wrong" in `error` on a malformed or absurd script.
    static std::optional<ReplayScript> Parse(std::string_view text, const std::string& file,
                                             std::string& error);
    static std::optional<ReplayScript> Load(const std::filesystem::path& file, std::string& error);

    std::string HeaderText() const;
    static std::string EntryLine(const Entry& e);
    static std::string EndLine(int64_t frames);
    std::string Text() const;

    static const char* LanguageName(SystemLanguage l);
    static const char* KeyName(KeyCode k);
};

}  // namespace engine
