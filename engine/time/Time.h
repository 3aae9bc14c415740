#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Scaled time follows the time scale; frame time is capped so a stall never
// turns into one huge step; the physics step is fixed.
struct TimeState {
    float deltaTime = 0.0f;          // scaled, capped
    float unscaledDeltaTime = 0.0f;  // capped
    double time = 0.0;               // scaled game time
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;  // real, uncapped
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.333f;
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    // Inside a fixed step the frame time reads as the fixed step, as behaviours expect.
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s_.inFixedStep ? s_.fixedTime : s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtimeSinceStartup); }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float v) { s_.timeScale = v < 0.0f ? 0.0f : v; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static int64_t frameCount() { return s_.frameCount; }

    static TimeState& state() { return s_; }
    static void Reset() { s_ = TimeState{}; }

  private:
    static inline TimeState s_{};
};

}  // namespace engine
