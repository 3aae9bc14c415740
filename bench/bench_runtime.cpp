// Frame-step, routine-resume and scene-load costs of the runtime.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/SceneLoader.h"

using namespace engine;

namespace {

// Update does almost nothing, so the measured time is mainly the cost of reaching each behaviour.
class Ticker : public Behaviour {
    ORVIK_COMPONENT("BenchTicker")
  public:
    float speed = 1.0f;
    float value = 0.0f;
    void Update() override { value += speed; }
};

// Loop has no end: each resume counts once and waits for the next frame. Every routine is thus
// still alive in each timed pass.
class Waiter : public Behaviour {
    ORVIK_COMPONENT("BenchWaiter")
  public:
    int resumes = 0;
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await Wait::NextFrame();
        }
    }
};

// Has no Update; it gives the loader a string, a vector and an integer to fill.
class Holder : public Behaviour {
    ORVIK_COMPONENT("BenchHolder")
  public:
    std::string label;
    Vector3 point;
    int count = 0;
};

}  // namespace

// The names here must match the "type" strings in the scene built below. Only speed is read from a
// scene; value is left at 0.
ORVIK_REGISTER_COMPONENT(Ticker, "BenchTicker", s) { s.field("speed", &Ticker::speed); }
ORVIK_REGISTER_COMPONENT(Waiter, "BenchWaiter", s) {}
ORVIK_REGISTER_COMPONENT(Holder, "BenchHolder", s) {
    s.field("label", &Holder::label).field("point", &Holder::point).field("count", &Holder::count);
}

static void BM_FrameStep10kBehaviours(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e({});
    Scene& s = e.scene();
    const int n = 10000;
    for (int i = 0; i < n; ++i) s.CreateObject("T" + std::to_string(i))->AddComponent<Ticker>();
    e.Step(1.0f / 60.0f);  // first runs
    for (auto _ : state) {
        // Calls the update pass directly, so the rest of a full Step is not in the figure.
        s.RunUpdate();
    }
    // Rate and invert together give time per behaviour: a pass of 100 microseconds over 10,000
    // behaviours shows as 10 ns.
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep10kBehaviours)->Unit(benchmark::kMicrosecond);

static void BM_Resume10kRoutines(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e({});
    Scene& s = e.scene();
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
        auto* w = s.CreateObject("W" + std::to_string(i))->AddComponent<Waiter>();
        // The routine works on its Waiter's own members, so the object must live as long as the
        // routine does.
        w->StartRoutine(w->Loop());
    }
    for (auto _ : state) {
        // Resumes waiting routines without stepping the scene, which leaves updates out of the
        // measurement.
        s.routines().ResumeFrame();
    }
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

static void BM_LoadScene5000Objects(benchmark::State& state) {
    Log::SetEcho(false);
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) {
        // Objects are laid out 100 to a row: number 1234 stands at (34, 12).
        objects.push_back(
            {{"name", "Obj" + std::to_string(i)},
             {"position", {i % 100, i / 100, 0}},
             {"components",
              {{{"type", "BenchTicker"}, {"speed", 2.0}},
               {{"type", "BenchHolder"}, {"label", "x"}, {"point", {1, 2, 3}}, {"count", i}},
               {{"type", "BenchWaiter"}}}}});
    }
    // The text is made once, outside the loop, so writing JSON is not timed but parsing it is.
    std::string text = nlohmann::json{{"objects", objects}}.dump();
    for (auto _ : state) {
        // A fresh engine for each pass, so no load meets objects from the one before; building it
        // is timed too.
        auto e = std::make_unique<Engine>(Engine::Options{});
        // Text to running scene: parse, build, creation steps.
        auto doc = nlohmann::json::parse(text);
        LoadReport report;
        if (!e->LoadSceneDocument(std::move(doc), "bench.json", report))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(e->scene().objects().size());
        state.PauseTiming();
        // The engine is destroyed with the clock paused, which keeps the teardown of 5,000 objects
        // out of the load time.
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
