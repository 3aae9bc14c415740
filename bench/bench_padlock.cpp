// Padlocks: one room on the game's navigation grid (96 x 15 units, 0.25-unit nodes) with both
// characters walking, 30 padlocks (each with its blocking child on the obstacle layer and a
// target it hides) and 60 items. Every second of game time an item is put down on a padlock;
// from the 31st second on, the item already lying there is taken out first. Each of these
// trigger changes rescans the navigation grid and makes the characters re-plan. Stepped for 60
// simulated seconds at 60 frames a second through the whole frame. Goals: worst frame at most
// 2 ms, 99th percentile at most 1 ms (judged on the thread's CPU time; the wall clock is
// reported too, and with the saved game written to disk it includes the file's fsync).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/CadeadoClass.h"

namespace {

using benchutil::Box;
using benchutil::Percentile;
using benchutil::ThreadMicros;

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kPadlocks = 30;
constexpr int kItems = 60;
constexpr int kFrames = 60 * 60;
constexpr int kFramesPerDrop = 60;

json Character(const std::string& name, float x, float y) {
    return {
        {"name", name},
        {"tag", "Player"},
        {"layer", 12},
        {"position", {x, y, 0}},
        {"components",
         json::array({{{"type", "BoxCollider2D"}, {"size", {0.6, 0.4}}, {"isTrigger", true}},
                      {{"type", "PathRequester"}},
                      {{"type", "AILerp_Modify"}, {"speed", 3.5}},
                      {{"type", "DestinationSetter"}, {"target", "/Target"}},
                      {{"type", "PlayerController"}, {"anim", "./Sprite"}}})},
        {"children",
         json::array({{{"name", "Sprite"},
                       {"components",
                        json::array({{{"type", "Animator"}, {"controller", "anim/orvik"}}})}}})}};
}

float PadlockX(int i) { return -12.0f + 3.0f * float(i % 15); }
float PadlockY(int i) { return i < 15 ? -4.0f : 4.0f; }

std::string RoomScene() {
    json world = json::array();
    // Walls round the room and a row of furniture between the two rows of padlocks.
    world.push_back(Box("WallN", 10, 33, 7.25f, 96, 0.5f));
    world.push_back(Box("WallS", 10, 33, -7.25f, 96, 0.5f));
    world.push_back(Box("WallW", 10, -14.75f, 0, 0.5f, 15));
    world.push_back(Box("WallE", 10, 80.75f, 0, 0.5f, 15));
    for (int i = 0; i < 20; ++i)
        world.push_back(
            Box("Movel" + std::to_string(i), 11, -10.0f + 4.5f * float(i), 1.5f, 1.2f, 0.8f));
    json unlockTargets = json::array();
    for (int i = 0; i < kPadlocks; ++i) {
        const std::string n = std::to_string(i);
        world.push_back(Box("Alvo" + n, 10, PadlockX(i) + 1.2f, PadlockY(i) * 0.5f, 0.6f, 0.6f));
        json padlock = {
            {"name", "Cadeado" + n},
            {"tag", "cadeado"},
            {"position", {PadlockX(i), PadlockY(i), 0}},
            {"components",
             json::array({{{"type", "BoxCollider2D"}, {"size", {1.2, 1.0}}, {"isTrigger", true}},
                          {{"type", "CadeadoClass"},
                           {"repeat", true},
                           {"blockAgain", true},
                           {"unlock", json::array({"../Alvo" + n})}}})},
            {"children", json::array({Box("Bloqueio", 10, 0, 0.8f, 1.6f, 0.3f)})}};
        // The blocking child sits just above its padlock.
        padlock["children"][0]["position"] = {0, 0.8f, 0};
        world.push_back(padlock);
    }
    json registry = json::array();
    for (int i = 0; i < kItems; ++i) {
        const std::string n = "Item" + std::to_string(i);
        registry.push_back("/Medieval/" + n);
        world.push_back(
            {{"name", n},
             {"tag", "dynamic"},
             {"position", {30.0f + 0.8f * float(i % 40), i < 40 ? -6.0f : 6.0f, 0}},
             {"components",
              json::array({{{"type", "SpriteRenderer"}, {"sprite", "sprites/items/maca"}},
                           {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}},
                           {{"type", "ChaveClass"}},
                           {{"type", "ChavePosition"}}})}});
    }
    json objects = json::array();
    objects.push_back({{"name", "Master"},
                       {"components", json::array({{{"type", "GameMaster"},
                                                    {"targetPlayer", "/Target"},
                                                    {"playerOrvik", "/Orvik"},
                                                    {"playerLunessa", "/Lunessa"},
                                                    {"cam", "/Camera"},
                                                    {"worlds", json::array({"/Medieval"})},
                                                    {"chaveArrayObj", registry}},
                                                   {{"type", "Events"}},
                                                   {{"type", "EventClick"}}})}});
    objects.push_back(
        {{"name", "Camera"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -10}},
         {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 4}}})}});
    objects.push_back({{"name", "Target"},
                       {"tag", "playerTarget"},
                       {"position", {-3, 0, 0}},
                       {"components", json::array({{{"type", "TargetMover_Touch"},
                                                    {"mask", 256},
                                                    {"onlyOnDoubleClick", true}}})}});
    objects.push_back(Character("Orvik", -3, 0));
    objects.push_back(Character("Lunessa", -3, 0.5f));
    objects.push_back({{"name", "Medieval"}, {"children", world}});
    json scene = {{"settings",
                   {{"navigation",
                     {{"centre", {33, 0}},
                      {"width", 384},
                      {"depth", 60},
                      {"nodeSize", 0.25},
                      {"obstacleLayerMask", (1 << 10) | (1 << 11)},
                      {"collision", "circle"},
                      {"collisionDiameter", 2}}}}},
                  {"objects", objects}};
    return scene.dump();
}

void BM_PadlockRoom(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::vector<double> frames;
    std::vector<double> cpuFrames;
    std::vector<double> dropFrames;  // the frames whose physics step saw a drop (CPU time)
    std::vector<double> scans;
    int solved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::setScreenSize(1280, 720);
        engine::testing::TestHarness::Options options;
        options.persistPrefs = state.range(0) != 0;
        engine::testing::TestHarness h(options);
        if (!h.LoadSceneText(RoomScene())) {
            state.SkipWithError("the room did not load");
            return;
        }
        h.Step();
        auto* gm = h.scene().Find("/Master")->GetComponent<game::GameMaster>();
        gm->worldNow = game::WORLD::Medieval;
        gm->worlds[0]->SetActive(true);
        h.scene().system<engine::PathfindingService>().Scan();  // as the world change does
        gm->resume();
        h.Step(2);
        auto* mover = h.scene().Find("/Target")->GetComponent<game::TargetMover_Touch>();
        std::vector<game::CadeadoClass*> padlocks;
        padlocks.reserve(kPadlocks);
        for (int i = 0; i < kPadlocks; ++i) {
            padlocks.push_back(h.scene()
                                   .Find("/Medieval/Cadeado" + std::to_string(i))
                                   ->GetComponent<game::CadeadoClass>());
        }
        std::vector<engine::SceneObject*> items;
        items.reserve(kItems);
        for (int i = 0; i < kItems; ++i)
            items.push_back(h.scene().Find("/Medieval/Item" + std::to_string(i)));
        state.ResumeTiming();

        bool dropped = false;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % kFramesPerDrop == 0) {
                const int k = frame / kFramesPerDrop;
                const int p = k % kPadlocks;
                // Taken out (its collider goes, as when its picture opens), then the next one
                // is put down.
                if (k >= kPadlocks) {
                    engine::SceneObject* old = items[std::size_t(k - kPadlocks)];
                    old->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
                    old->transform().setPosition({40, 0, 0});
                }
                engine::SceneObject* item = items[std::size_t(k)];
                item->transform().setPosition({PadlockX(p), PadlockY(p), -0.5f});
                item->GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
                dropped = true;
            }
            if (frame % 120 == 30) mover->UpdatePosition({float(frame % 37) - 10.0f, -1.0f, 0});
            const auto t0 = Clock::now();
            const double c0 = ThreadMicros();
            h.Step();
            const double cpu = ThreadMicros() - c0;
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            cpuFrames.push_back(cpu);
            if (dropped && frame % kFramesPerDrop < 3) dropFrames.push_back(cpu);
        }
        state.PauseTiming();
        for (auto* p : padlocks) solved += p->hasPlacedObject() ? 1 : 0;
        // What one of the padlocks' full rescans costs on this grid.
        auto& nav = h.scene().system<engine::PathfindingService>();
        for (int i = 0; i < 20; ++i) {
            const double c0 = ThreadMicros();
            nav.Scan();
            scans.push_back(ThreadMicros() - c0);
        }
        state.ResumeTiming();
    }
    double total = 0;
    for (double f : frames) total += f;
    state.counters["frames"] = double(frames.size());
    state.counters["mean_frame_us"] = total / double(frames.size());
    state.counters["p50_frame_us"] = Percentile(frames, 0.50);
    state.counters["p99_frame_us"] = Percentile(frames, 0.99);
    state.counters["max_frame_us"] = Percentile(frames, 1.0);
    state.counters["cpu_p99_frame_us"] = Percentile(cpuFrames, 0.99);
    state.counters["cpu_max_frame_us"] = Percentile(cpuFrames, 1.0);
    state.counters["cpu_drop_frame_max_us"] = Percentile(dropFrames, 1.0);
    state.counters["full_scan_median_us"] = Percentile(scans, 0.5);
    state.counters["padlocks_holding_at_end"] = double(solved) / double(state.iterations());
    // Judged on the thread's own time, which preemption on a busy machine does not inflate.
    state.counters["goal_max_under_2ms"] = Percentile(cpuFrames, 1.0) <= 2000.0 ? 1 : 0;
    state.counters["goal_p99_under_1ms"] = Percentile(cpuFrames, 0.99) <= 1000.0 ? 1 : 0;
}
// /0: the saved game in memory; /1: written to its file (with fsync) after every frame that
// changed it, as the game does.
BENCHMARK(BM_PadlockRoom)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
