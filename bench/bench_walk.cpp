// Walking: one room with the two player characters and 20 walking agents that re-plan twice a
// second, stepped for 60 simulated seconds at 60 frames a second through the whole frame
// (physics, path delivery, followers, routines). Reports the frame time percentiles; the goal
// is a 99th percentile of at most 1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/PhysicsObstacleSource.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/TargetMover_Touch.h"

namespace {

using benchutil::Box;
using benchutil::Percentile;

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Agents on top of the two characters, so 22 objects walk in all.
constexpr int kAgents = 20;
// 60 seconds of game time at 60 frames a second, 3,600 steps per iteration.
constexpr int kFrames = 60 * 60;
constexpr float kRoomWidth = 28.0f;  // two screens
constexpr float kRoomHeight = 16.0f;
// Divides both room sizes exactly: 28 / 0.25 = 112 nodes across and 16 / 0.25 = 64 deep, so the
// int casts in RoomScene drop nothing.
constexpr float kNodeSize = 0.25f;

// `target` is a scene path with its leading slash, such as "/Goal3", and must match the name of an
// object in the same scene. The repathRate of 0.5 seconds gives the two re-plans a second.
json Walker(const std::string& name, const std::string& target, float x, float y, float speed) {
    return {{"name", name},
            {"position", {x, y, 0}},
            {"components",
             json::array({{{"type", "PathRequester"}},
                          {{"type", "AILerp_Modify"}, {"speed", speed}, {"repathRate", 0.5}},
                          {{"type", "DestinationSetter"}, {"target", target}}})}};
}

// The room: walls round it, a partition with two openings, twelve pieces of furniture on the
// obstacle layer 10, walkable ground on layer 8; the walk target with its mover, both
// characters, and the agents each with a goal object of its own.
std::string RoomScene() {
    json objects = json::array();
    objects.push_back(
        {{"name", "Camera"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -10}},
         {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 4}}})}});
    objects.push_back(Box("Ground", 8, 0, 0, kRoomWidth, kRoomHeight, true));
    // Half sizes, 14 and 8: the walls are centred on the edges of the ground.
    const float hw = kRoomWidth / 2, hh = kRoomHeight / 2;
    objects.push_back(Box("WallN", 10, 0, hh, kRoomWidth, 0.5f));
    objects.push_back(Box("WallS", 10, 0, -hh, kRoomWidth, 0.5f));
    objects.push_back(Box("WallW", 10, -hw, 0, 0.5f, kRoomHeight));
    objects.push_back(Box("WallE", 10, hw, 0, 0.5f, kRoomHeight));
    // With y as the centre, this piece covers -8 to -1 and the next one 2 to 8, which leaves y
    // from -1 to 2 open between them.
    objects.push_back(Box("PartitionLow", 10, 0, -4.5f, 0.5f, 7));
    objects.push_back(Box("PartitionHigh", 10, 0, 5, 0.5f, 6));
    // A fixed seed, so one build lays out the same room every time. The goals and agents below
    // draw from the same generator: one extra draw here moves everything after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(-hw + 2, hw - 2), py(-hh + 2, hh - 2), size(0.5f, 2);
    for (int i = 0; i < 12; ++i) {
        const float x = px(rng);
        // A centre within 1 unit of the partition is pushed 2 to the right, out of that strip: 0.5
        // becomes 2.5 and -0.5 becomes 1.5.
        objects.push_back(Box("Furniture" + std::to_string(i), 10, std::fabs(x) < 1 ? x + 2 : x,
                              py(rng), size(rng), size(rng)));
    }
    // Mask 256 is 1 << 8, the layer of Ground.
    objects.push_back({{"name", "Target"},
                       {"position", {-3, 0, 0}},
                       {"components", json::array({{{"type", "TargetMover_Touch"},
                                                    {"mask", 256},
                                                    {"onlyOnDoubleClick", true}}})}});
    objects.push_back(Walker("Orvik", "/Target", -4, -1, 3));
    objects.push_back(Walker("Lunessa", "/Target", -4, 1, 3));
    // Speeds climb from 2.0 for agent 0 to 2.95 for agent 19, so the agents do not move in
    // lockstep.
    for (int i = 0; i < kAgents; ++i) {
        const std::string goal = "Goal" + std::to_string(i);
        objects.push_back({{"name", goal}, {"position", {px(rng), py(rng), 0}}});
        objects.push_back(Walker("Agent" + std::to_string(i), "/" + goal, px(rng), py(rng),
                                 2.0f + 0.05f * float(i)));
    }
    // These paths repeat the names given above; renaming an object means changing it here and in
    // BM_WalkingRoom's lookups too.
    objects.push_back({{"name", "Master"},
                       {"components", json::array({{{"type", "GameMaster"},
                                                    {"targetPlayer", "/Target"},
                                                    {"playerOrvik", "/Orvik"},
                                                    {"playerLunessa", "/Lunessa"},
                                                    {"cam", "/Camera#Camera"}}})}});
    // The grid is centred on the origin like the ground, and its mask, 1 << 10, picks the layer of
    // the walls, partition and furniture.
    json scene = {{"settings",
                   {{"navigation",
                     {{"centre", {0, 0}},
                      {"width", int(kRoomWidth / kNodeSize)},
                      {"depth", int(kRoomHeight / kNodeSize)},
                      {"nodeSize", kNodeSize},
                      {"obstacleLayerMask", 1 << 10}}}}},
                  {"objects", objects}};
    return scene.dump();
}

// Each iteration loads a new copy of the room and walks it for 3,600 frames. Frame times, distance
// and request counts pool over all iterations and become counters at the end.
void BM_WalkingRoom(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::vector<double> frames;
    double requests = 0;
    double walked = 0;
    for (auto _ : state) {
        // Loading stays out of the benchmark's own time. The frame percentiles do not depend on
        // this pause, as they come from the clock readings round each step.
        state.PauseTiming();
        engine::Application::setScreenSize(1280, 720);
        engine::testing::TestHarness h;
        if (!h.LoadSceneText(RoomScene())) {
            state.SkipWithError("the room did not load");
            return;
        }
        engine::PhysicsObstacleSource colliders(h.scene());
        auto& service = h.scene().system<engine::PathfindingService>();
        // Has to come before the first step, because the grid is scanned there and needs the
        // colliders as its obstacles.
        service.setObstacleSource(&colliders);
        h.Step();  // first run: the game master scans the grid
        auto* gm = h.scene().Find("/Master")->GetComponent<game::GameMaster>();
        gm->resume();
        // Both characters walk: the second one is switched back on after the game master's start.
        h.scene().Find("/Lunessa", true)->SetActive(true);
        auto* mover = h.scene().Find("/Target")->GetComponent<game::TargetMover_Touch>();

        // Plain pointers into this iteration's scene, so they must not be kept beyond it.
        std::vector<engine::Transform*> goals;
        std::vector<engine::Transform*> walkers{&h.scene().Find("/Orvik")->transform(),
                                                &h.scene().Find("/Lunessa")->transform()};
        for (int i = 0; i < kAgents; ++i) {
            goals.push_back(&h.scene().Find("/Goal" + std::to_string(i))->transform());
            walkers.push_back(&h.scene().Find("/Agent" + std::to_string(i))->transform());
        }
        // Runs parallel to `walkers`. Filled after the set-up step, so movement in that step does
        // not count as walking.
        std::vector<engine::Vector3> last;
        last.reserve(walkers.size());
        for (auto* w : walkers) last.push_back(w->position());
        // Seeded anew in each iteration, which gives every run the same sequence of goals.
        std::mt19937 rng(11);
        // Goals keep 1 unit inside the wall centres: x within 13, y within 7.
        const float hw = kRoomWidth / 2 - 1, hh = kRoomHeight / 2 - 1;
        std::uniform_real_distribution<float> px(-hw, hw), py(-hh, hh);
        state.ResumeTiming();

        // The agents take turns: frame 27 moves goal 3, and after 20 * 9 = 180 frames the round
        // starts again, so each goal moves every 3 seconds.
        for (int frame = 0; frame < kFrames; ++frame) {
            // New goals now and then: an agent every 9 frames, the walk target every 2 s.
            if (frame % 9 == 0)
                goals[std::size_t(frame / 9) % goals.size()]->setPosition({px(rng), py(rng), 0});
            if (frame % 120 == 0) mover->UpdatePosition({px(rng), py(rng), 0});
            // Sampled before the step, after this frame's goals have moved; the sum is of queue
            // lengths.
            requests += double(service.pendingRequests());
            // Only the step lies between the two clock readings; moving goals and measuring
            // distance stay outside.
            const auto t0 = Clock::now();
            h.Step();
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                const engine::Vector3 now = walkers[i]->position();
                // Adds up the path frame by frame, so walking out and back counts both ways.
                walked += double(engine::Vector3::Distance(now, last[i]));
                last[i] = now;
            }
        }
    }
    double total = 0;
    for (double f : frames) total += f;
    state.counters["frames"] = double(frames.size());
    // Needs at least one frame, which the fixed iteration count and the early return on a failed
    // load ensure.
    state.counters["mean_frame_us"] = total / double(frames.size());
    state.counters["p50_frame_us"] = Percentile(frames, 0.50);
    state.counters["p99_frame_us"] = Percentile(frames, 0.99);
    state.counters["max_frame_us"] = Percentile(frames, 1.0);
    // Divides by simulated seconds, not wall time: 3 iterations * 3,600 / 60 = 180.
    state.counters["path_requests_per_s"] =
        requests / (double(state.iterations()) * double(kFrames) / 60.0);
    // How much walking there was: units per walker and second.
    state.counters["walked_units_per_walker_s"] =
        walked / (double(state.iterations()) * double(kFrames) / 60.0) / double(kAgents + 2);
    // Frame times are in microseconds, so 1000 is the 1 ms goal. A miss reports 0 and does not
    // fail the run.
    state.counters["goal_p99_under_1ms"] = Percentile(frames, 0.99) <= 1000.0 ? 1 : 0;
}
// Three iterations give 10,800 frame samples, about 108 of them beyond the 99th percentile.
BENCHMARK(BM_WalkingRoom)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
