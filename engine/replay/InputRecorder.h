#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/replay/ReplayScript.h"

namespace engine {

// Listens to the input feed and writes each event with the frame that consumes it, the screen
// size when it changes and any frame time other than the script's step, as the lines come.
// Only one recorder listens at a time; the file is closed with its "end" line by Finish (or
// the destructor).
class InputRecorder : public InputListener {
  public:
    // `header` describes the start (scene, size, seed, language, store); entries are ignored.
    InputRecorder(const std::filesystem::path& file, ReplayScript header);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False (with the reason in error()) when the file could not be written.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int64_t frames() const { return frames_; }

    // Writes the end line and stops listening.
    bool Finish();

    void OnInput(const InputEvent& e) override;
    void OnBeginFrame(float dt) override;

  private:
    void write(const std::string& line);

    std::filesystem::path file_;
    std::ofstream out_;
    ReplayScript header_;
    int width_, height_;
    int64_t frames_ = 0;
    bool finished_ = false;
    std::string error_;
};

}  // namespace engine
