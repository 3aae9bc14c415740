// Tween engine and dictionary loading figures.
//   Ease: nanoseconds per NightTweenEase::Ease call, mixed over all 41 curves and per curve.
//   PositionTweensPerFrame: one engine frame stepping 1,000 running position tweens; reported
//     per tween step, goal <= 100 ns.
//   LoadDictionary: reading and parsing a 2,000-key x 11-language dictionary file; goal <= 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "game/localization/SpreadsheetReader.h"
#include "game/tween/EaseType.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenEase.h"

namespace {

using game::EaseType;
using game::NightTweenEase;

constexpr int kSteps = 64;  // progress samples per cycle

void BM_EaseAllCurves(benchmark::State& state) {
    int type = 0;
    int step = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(step) * (1.0f / kSteps);
        benchmark::DoNotOptimize(NightTweenEase::Ease(static_cast<EaseType>(type), t));
        if (++type == game::kEaseTypeCount) {
            type = 0;
            step = (step + 1) % (kSteps + 1);
        }
    }
    state.SetLabel("one Ease call per iteration");
}
BENCHMARK(BM_EaseAllCurves);

void BM_EasePerCurve(benchmark::State& state) {
    const auto type = static_cast<EaseType>(state.range(0));
    int step = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(step) * (1.0f / kSteps);
        benchmark::DoNotOptimize(NightTweenEase::Ease(type, t));
        step = (step + 1) % (kSteps + 1);
    }
}
BENCHMARK(BM_EasePerCurve)->DenseRange(0, game::kEaseTypeCount - 1);

// ---------------------------------------------------------------------------------------------
// 1,000 running position tweens stepped per frame: a headless engine frame with nothing but the
// tweens, divided by their number (goal <= 100 ns per tween step; creation is outside the loop).
// ---------------------------------------------------------------------------------------------

constexpr int kRunningTweens = 1000;

void BM_PositionTweensPerFrame(benchmark::State& state) {
    engine::Engine engine{engine::Engine::Options{}};
    engine::LoadReport report;
    if (!engine.LoadSceneDocument(nlohmann::json::parse(R"({"objects": []})"), "bench", report)) {
        state.SkipWithError(report.text().c_str());
        return;
    }
    engine::Scene& scene = engine.scene();
    for (int i = 0; i < kRunningTweens; ++i) {
        engine::SceneObject* target = scene.CreateObject("Target " + std::to_string(i));
        target->transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
        // Endless ping-pong, so every frame moves every tween.
        game::NightTween::Create(target, 1.0f + 0.001f * static_cast<float>(i),
                                 game::NightTweenParams::New()
                                     .Property(game::NTPropType::transformPosition,
                                               engine::Vector3{static_cast<float>(i), 5.0f, 0.0f})
                                     .Ease(EaseType::QuadEaseInOut)
                                     .Loops(-1, game::LoopType::Yoyo));
    }
    engine.Step(1.0f / 60.0f);  // the first step of each tween only ends its delay
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.counters["time_per_tween_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRunningTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("one frame of 1,000 position tweens per iteration; goal <= 100 ns per tween");
}
BENCHMARK(BM_PositionTweensPerFrame)->Unit(benchmark::kMicrosecond);

constexpr int kDictionaryKeys = 2000;
constexpr int kLanguages = 11;

// A dictionary like the shipped one: a header, comment rows, some quoted cells with commas.
std::string MakeDictionaryText() {
    std::ostringstream text;
    text << "keys,pt-BR,en-US,es-ES,it-IT,fr-FR,de-DE,ko-KR,ja-JP,zh-CN,ru-RU,th-TH\n";
    for (int k = 0; k < kDictionaryKeys; ++k) {
        if (k % 100 == 0) {
            text << "// section " << k / 100 << ",,,,,,,,,,,\"\"\n";
        }
        text << "txt_generated_key_" << k;
        for (int l = 0; l < kLanguages; ++l) {
            if ((k + l) % 5 == 0) {
                text << ",\"Text " << k << " in language " << l << ", with a comma inside.\"";
            } else {
                text << ",Text " << k << " in language " << l << " for a short sentence.";
            }
        }
        text << "\r\n";
    }
    return text.str();
}

class DictionaryFile {
  public:
    DictionaryFile()
        : path_(std::filesystem::temp_directory_path() /
                ("bench_tween_strings_" + std::to_string(::getpid()) + ".csv")) {
        std::ofstream(path_, std::ios::binary) << MakeDictionaryText();
    }
    ~DictionaryFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void BM_LoadDictionary(benchmark::State& state) {
    const DictionaryFile file;
    size_t keys = 0;
    for (auto _ : state) {
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream raw;
        raw << in.rdbuf();
        const auto columns = game::SpreadsheetReader::Read(raw.str(), ',', true);

        // What the language manager does with the columns: keys of column 0 to their texts.
        std::map<std::string, std::vector<std::string>> dictionary;
        for (size_t i = 0; i < columns[0].size(); ++i) {
            const std::string& key = columns[0][i];
            if (key.empty() || key.starts_with("//") || dictionary.contains(key)) {
                continue;
            }
            std::vector<std::string> texts;
            texts.reserve(columns.size() - 1);
            for (size_t c = 1; c < columns.size(); ++c) {
                texts.push_back(game::SpreadsheetReader::CellOrEmpty(columns, c, i));
            }
            dictionary.emplace(key, std::move(texts));
        }
        keys = dictionary.size();
        benchmark::DoNotOptimize(dictionary);
    }
    state.counters["keys"] = static_cast<double>(keys);
    state.SetLabel("goal <= 20 ms");
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
