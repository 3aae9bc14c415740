#include "engine/app/Engine.h"

#include <cassert>
#include <chrono>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/app/DebugOverlay.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/serialize/JsonFile.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Options options)
    : options_(std::move(options)),
      resources_(options_.contentRoot),
      prefs_(options_.prefsFile.empty() ? PrefStore() : PrefStore(options_.prefsFile)),
      scene_(std::make_unique<Scene>()) {
    previous_ = g_current;
    makeCurrent();
    // Point queries pick the front-most drawn object among equals. Wired here, above both
    // floors, so physics and drawing know nothing of each other.
    Physics2D::drawOrderKey = &RenderQueue::DrawOrderKey;
    Time::Reset();
    InputFeed::Reset();
    Random::InitState(options_.randomSeed);
    scene_->setResources(&resources_);
}

Engine::~Engine() {
    Shutdown();
    replaceScene(nullptr);
    g_current = previous_;
    if (previous_) {
        previous_->makeCurrent();
    } else {
        Scene::setCurrent(nullptr);
        AnalyticsOutbox::setDataFolder({});
    }
}

void Engine::makeCurrent() {
    g_current = this;
    Scene::setCurrent(scene_.get());
    AnalyticsOutbox::setDataFolder(prefs_.file().empty() ? std::filesystem::path()
                                                         : prefs_.file().parent_path());
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

bool Engine::LoadSceneDocument(nlohmann::json doc, const std::string& label, LoadReport& report) {
    auto fresh = std::make_unique<Scene>(label);
    fresh->setResources(&resources_);
    const size_t warningsBefore = report.warnings.size();
    // Build without hooks first, so a broken file leaves the running scene untouched.
    if (!SceneLoader::LoadDocument(*fresh, resources_, doc, label, report, false)) return false;
    // Once per run, however often the scene is reloaded.
    for (size_t i = warningsBefore; i < report.warnings.size(); ++i)
        if (loggedWarnings_.insert(report.warnings[i]).second) Log::Warning(report.warnings[i]);
    replaceScene(std::move(fresh));
    sceneDocument_ = std::move(doc);  // kept for a reload
    fixedAccumulator_ = 0.0;
    std::vector<SceneObject*> tops;
    for (Transform* r : scene_->roots()) tops.push_back(&r->gameObject());
    scene_->Activate(tops);
    return true;
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    // unique_ptr::reset empties the pointer before deleting, which would leave scene() dangling
    // for every OnDisable and OnDestroy that asks for it.
    Engine* before = g_current;
    Scene* sceneBefore = Scene::current();
    g_current = this;
    closingScene_ = scene_.release();
    Scene::setCurrent(closingScene_);  // the lower floors see the closing scene too
    delete closingScene_;
    const bool wasCurrent = before == this || sceneBefore == closingScene_;
    closingScene_ = nullptr;
    scene_ = std::move(next);
    Scene::setCurrent(wasCurrent ? scene_.get() : sceneBefore);
    g_current = before;
}

bool Engine::LoadScene(const std::filesystem::path& file, LoadReport& report) {
    std::filesystem::path path = file;
    if (path.is_relative() && !std::filesystem::exists(path)) path = options_.contentRoot / file;
    std::string err;
    auto doc = ReadJsonFile(path, err);
    if (!doc) {
        report.errors.push_back(err);
        return false;
    }
    if (!LoadSceneDocument(std::move(*doc), path.string(), report)) return false;
    sceneFile_ = path;
    return true;
}

void Engine::SetInBackground(bool background) {
    if (background == inBackground_ || shutDown_) return;
    inBackground_ = background;
    makeCurrent();
    if (background) {
        if (scene_) scene_->NotifyApplicationPause(true);
        prefs_.Save();
        if (AudioBackend* audio = AudioOutput::backend()) audio->Suspend(true);
    } else {
        if (AudioBackend* audio = AudioOutput::backend()) audio->Suspend(false);
        if (scene_) scene_->NotifyApplicationPause(false);
    }
}

void Engine::Step(float dt) {
    if (inBackground_) return;
    const auto started = std::chrono::steady_clock::now();
    makeCurrent();
    TimeState& t = Time::state();
    if (dt < 0.0f) dt = 0.0f;
    float capped = dt < t.maximumDeltaTime ? dt : t.maximumDeltaTime;
    t.unscaledDeltaTime = capped;
    t.deltaTime = capped * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += capped;
    t.realtimeSinceStartup += dt;
    ++t.frameCount;
    ++frames_;

    Scene& s = *scene_;
    // A hook may create a system (the first collider, the first grid rescan), so each phase walks
    // the systems as they stood when it began.
    auto eachSystem = [&s](auto&& call) {
        std::vector<SceneSystem*> now;
        now.reserve(s.systems().size());
        for (auto& sys : s.systems()) now.push_back(sys.get());
        for (SceneSystem* sys : now) call(*sys);
    };
    s.routines().SetClock(t.time, t.realtimeSinceStartup);
    InputFeed::BeginFrame(dt);
    s.RunPendingStarts();

    fixedAccumulator_ += t.deltaTime;
    while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        s.RunFixedUpdate();
        eachSystem([&](SceneSystem& sys) { sys.FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
    }

    eachSystem([](SceneSystem& sys) { sys.BeforeUpdate(); });
    s.RunUpdate();
    s.routines().ResumeFrame();
    eachSystem([](SceneSystem& sys) { sys.AfterUpdate(); });
    s.RunLateUpdate();
    eachSystem([](SceneSystem& sys) { sys.Render(); });
    if (renderHook) renderHook();
    s.routines().ResumeEndOfFrame();
    s.AdvanceDelayedDestroys(t.time);
    s.FlushDestroys();
    prefs_.SaveWhenDue();
    // The game's work and the drawing, not the wait for the display; the overlay shows it in
    // the next frame.
    DebugOverlay::SetFrameMilliseconds(
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started)
            .count());

    if (reloadRequested_) {
        reloadRequested_ = false;
        if (sceneDocument_) {
            LoadReport report;
            std::string label = scene_->name();
            if (!LoadSceneDocument(*sceneDocument_, label, report))
                Log::Error("scene reload failed:\n" + report.text());
        }
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (scene_) scene_->NotifyQuit();
    prefs_.Save();
}

}  // namespace engine
