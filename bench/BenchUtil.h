#pragma once

// Small pieces the benchmark programs share: frame-time statistics and scene JSON builders.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace benchutil {

// The p-th quantile (0..1) of the samples, by the nearest-rank rule; 0 for no samples.
inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

// CPU time of this thread: on a shared machine the wall clock of a frame also holds the time
// the thread was not running at all (time slices of about 4 ms go to other processes).
inline double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The frame-time counters every scenario benchmark reports: the mean, the p99 and the longest
// frame of `frames` (microseconds), and how many frames one run took over `runs` runs.
inline void ReportFrames(benchmark::State& state, const std::vector<double>& frames, double runs,
                         const char* framesPerRun) {
    double total = 0;
    for (double f : frames) total += f;
    state.counters[framesPerRun] = double(frames.size()) / runs;
    state.counters["mean_frame_us"] = total / double(frames.size());
    state.counters["p99_frame_us"] = Percentile(frames, 0.99);
    state.counters["max_frame_us"] = Percentile(frames, 1.0);
}

// A scene object holding one box collider.
inline nlohmann::json Box(const std::string& name, int layer, float x, float y, float w, float h,
                          bool trigger = false) {
    return {{"name", name},
            {"layer", layer},
            {"position", {x, y, 0}},
            {"components",
             nlohmann::json::array(
                 {{{"type", "BoxCollider2D"}, {"size", {w, h}}, {"isTrigger", trigger}}})}};
}

}  // namespace benchutil
