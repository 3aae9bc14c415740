#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowOptions.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// A windowed run of the engine, one frame per call, so that a host that must not block (the
// browser's frame callback) drives it as well as the desktop's own loop.
class WindowedGame {
  public:
    enum class Frame {
        Stepped,  // a frame ran and was shown
        Idle,     // the game is in the background: nothing ran
        Over,     // the window closed, the game quit or the frame limit was reached
    };

    WindowedGame(Engine& engine, WindowOptions options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Opens the window and the sound; false (with the reason) when no window opens.
    bool Open(std::string& error);
    // Handles the events, runs one fixed step and shows it.
    Frame StepFrame();
    // Shuts the engine down and lets the sound go; once, also from the destructor.
    void Close();

    static constexpr float kStep = 1.0f / 60.0f;

  private:
    Engine& engine_;
    WindowOptions options_;
    Window window_;
    int frames_ = 0;
    bool ownSound_ = false;
    bool open_ = false;
};

}  // namespace engine::sdl
