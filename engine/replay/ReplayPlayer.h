#pragma once

#include <cstdint>

#include "engine/replay/ReplayScript.h"

namespace engine {

class Engine;

// Feeds a script's entries into the input feed at the frames that consumed them and steps the
// engine on the recorded clock.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(const ReplayScript& script) : script_(script) {}

    // Applies the entries of the next frame and steps it. False once every frame has run.
    bool StepFrame(Engine& engine);
    // Runs the remaining frames; returns the seconds of game time they covered.
    double Run(Engine& engine);

    int64_t frame() const { return frame_; }
    bool done() const { return frame_ >= script_.frames; }
    double gameSeconds() const { return gameSeconds_; }

    // Puts the screen size and language of the script's start in place (before the engine).
    static void PrepareStart(const ReplayScript& script);

  private:
    const ReplayScript& script_;
    size_t next_ = 0;
    int64_t frame_ = 0;
    double gameSeconds_ = 0.0;
};

}  // namespace engine
