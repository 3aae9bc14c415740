#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/LoadContext.h"

namespace engine {

// Owns the running game: content, preferences, the current scene, and the frame loop.
//
// One frame (Step):
//   input -> pending Start -> fixed steps (FixedUpdate, physics, triggers) -> systems before
//   update (path results) -> Update -> routines -> systems after update (animation) ->
//   LateUpdate -> render -> end-of-frame routines -> deferred destroys -> preferences saved
//   -> a requested scene reload.
class Engine {
  public:
    struct Options {
        std::filesystem::path contentRoot = ORVIK_CONTENT_DIR;
        // Empty: preferences in memory only.
        std::filesystem::path prefsFile;
        uint64_t randomSeed = 1;
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running; game code reaches its services through it.
    static Engine& current();
    static Engine* currentOrNull();

    // While a replaced scene is being torn down, its hooks still reach it here.
    Scene& scene() { return scene_ ? *scene_ : *closingScene_; }
    Resources& resources() { return resources_; }
    PrefStore& prefs() { return prefs_; }
    const Options& options() const { return options_; }

    // Replaces the scene with the one in `file` (a content path or a file path). On errors the
    // old scene stays and the report says why.
    bool LoadScene(const std::filesystem::path& file, LoadReport& report);
    bool LoadSceneDocument(nlohmann::json doc, const std::string& label, LoadReport& report);
    // Reloads the current scene file at the end of this frame.
    void RequestSceneReload() { reloadRequested_ = true; }
    const std::filesystem::path& sceneFile() const { return sceneFile_; }

    // Does nothing while the game is in the background.
    void Step(float dt);
    int64_t frames() const { return frames_; }

    // The game goes to the background: the scene hears of it, the preferences are written out
    // and every sound is held; Step stops until it comes back.
    void SetInBackground(bool background);
    bool inBackground() const { return inBackground_; }

    // Called between LateUpdate and the end-of-frame routines (the window draws here).
    std::function<void()> renderHook;

    // Ends the run: application-quit hooks and a last save of the preferences.
    void Shutdown();

  private:
    // Runs the old scene's disable and destroy hooks, then puts `next` in its place.
    void replaceScene(std::unique_ptr<Scene> next);

    Options options_;
    Resources resources_;
    PrefStore prefs_;
    std::unique_ptr<Scene> scene_;
    Scene* closingScene_ = nullptr;
    std::filesystem::path sceneFile_;
    std::optional<nlohmann::json> sceneDocument_;
    std::set<std::string> loggedWarnings_;  // load warnings already logged
    bool reloadRequested_ = false;
    double fixedAccumulator_ = 0.0;
    int64_t frames_ = 0;
    bool shutDown_ = false;
    bool inBackground_ = false;
    Engine* previous_ = nullptr;

    // Points the lower floors' "running game" values (scene, analytics folder) at this engine.
    void makeCurrent();
};

}  // namespace engine
