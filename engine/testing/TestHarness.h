#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace engine::testing {

// A headless game for tests: a fresh engine (class-wide values reset, preferences in a
// private temporary folder, the log captured), a fixed clock and injected input.
class TestHarness {
  public:
    struct Options {
        std::filesystem::path contentRoot = ORVIK_CONTENT_DIR;
        bool persistPrefs = false;  // write the preference file in the temporary folder
        float dt = 1.0f / 60.0f;
        uint64_t seed = 1;
        bool skipIntro = false;  // the game starts without its logos and intro

        // A harness whose preference file outlives a restart.
        static Options WithSavedPrefs() {
            Options o;
            o.persistPrefs = true;
            return o;
        }
    };

    TestHarness();
    explicit TestHarness(Options options);
    ~TestHarness();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    PrefStore& prefs() { return engine_->prefs(); }
    LogCapture& log() { return log_; }
    const std::filesystem::path& tempDir() const { return tempDir_; }

    // Scene from a content file or from inline JSON text; fails the test on errors.
    bool LoadScene(const std::filesystem::path& file);
    bool LoadSceneText(const std::string& json, LoadReport* report = nullptr);

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of game time have passed.
    void Advance(float seconds);
    float dt() const { return options_.dt; }

    // Input at screen pixels (origin bottom left), applied at the next frame.
    void TouchDown(Vector2 screen, int finger = 0);
    void TouchMove(Vector2 screen, int finger = 0);
    void TouchUp(Vector2 screen, int finger = 0);
    // Down, one frame, up, one frame.
    void Tap(Vector2 screen, int finger = 0);
    // Down at `from`, moved in `steps` frames to `to`, up.
    void Drag(Vector2 from, Vector2 to, int steps = 10, int finger = 0);
    void PressKey(KeyCode key);
    void Tilt(Vector3 acceleration);

    // Screen point of a world point, through the scene's camera when it has one.
    static std::function<Vector2(Vector3)>& worldToScreen();
    void TapWorld(Vector3 world, int finger = 0);

    // A fresh engine on the same preference folder, as when the game is started again.
    void Restart();

  private:
    void makeEngine();

    Options options_;
    std::filesystem::path tempDir_;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
