// Drawing and interface figures.
//   DrawSprites/2000: one frame of 2,000 sprites (8 SVG pictures, mixed sizes, half of them
//     mirrored, three layers, mixed orders) built and drawn offscreen at 1280 x 720 with SDL's
//     software renderer, once the pictures are made at their drawn sizes; reported as frames
//     per second. Needs the SDL backend linked in (ORVIK_BENCH_SDL); without it only the
//     backend-free part runs.
//   BuildWorldDrawList/2000: sorting and placing the same 2,000 sprites (no drawing).
//   ...ByFeet: the same with the scene sorting by feet ("render": { "sortByFeet": true });
//   ...ByFeetGrouped: and one sprite in ten made the child of another in a sorting group (still
//     2,000 sprites).
//   WorldToCanvas: a world point to the main canvas's anchored coordinates through the camera's
//     viewport, as the dragged pictures do every frame; ns per call.
//   CanvasRaycast/200: the event system's ray cast at a screen point over a canvas of 200
//     interface objects (20 panels of 9 images and a text); ns per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Application.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/app/FrameDrawBuilder.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/WorldDrawBuilder.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#ifdef ORVIK_BENCH_SDL
#include "engine/platform/sdl/OffscreenRenderer.h"
#endif

namespace {

namespace fs = std::filesystem;
using engine::testing::TestHarness;

// A content folder of eight flat pictures, removed at exit.
const fs::path& pictures() {
    // Function-local static, so the folder is made on the first call and later scenes share it.
    static fs::path root = [] {
        // mkdtemp replaces the six X in place and so needs a writable buffer; the string is a
        // named variable for that reason.
        std::string pattern = (fs::temp_directory_path() / "orvik-bench-render-XXXXXX").string();
        fs::path dir = mkdtemp(pattern.data());
        fs::create_directories(dir / "sprites");
        const char* fills[8] = {"#e63946", "#f1c453", "#2a9d8f", "#264653",
                                "#e76f51", "#8ab17d", "#6d597a", "#b56576"};
        for (int i = 0; i < 8; ++i) {
            std::string file = "p";
            file += std::to_string(i);
            file += ".svg";
            std::ofstream(dir / "sprites" / file)
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\"><circle "
                   "cx=\"64\" cy=\"64\" r=\"56\" fill=\""
                << fills[i]
                << "\" stroke=\"#222\" stroke-width=\"8\"/><rect x=\"40\" y=\"40\" width=\"48\" "
                   "height=\"30\" fill=\"#fff\"/></svg>";
        }
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(pictures(), ec);
        });
        return dir;
    }();
    return root;
}

// ByFeetGrouped includes sorting by feet: it adds the groups on top of what ByFeet does.
enum class Sort { Plain, ByFeet, ByFeetGrouped };

// Writes the whole scene as JSON text and loads it through the normal scene loader. The caller
// owns the harness and must keep it alive while it uses the scene. The camera comes first in the
// object list, which is why every sprite can begin with a comma.
std::unique_ptr<TestHarness> spriteScene(int count, Sort sort = Sort::Plain) {
    const bool byFeet = sort != Sort::Plain;
    const bool grouped = sort == Sort::ByFeetGrouped;
    TestHarness::Options o;
    o.contentRoot = pictures();
    auto h = std::make_unique<TestHarness>(o);
    engine::Application::setScreenSize(1280, 720);
    std::string objects = R"({ "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographicSize": 5 } ] })";
    // A fixed seed gives the same places and sizes on each run, so the variants and repeated runs
    // are measured on equal scenes.
    engine::Random::InitState(7);
    const char* layers[3] = {"Default", "npc", "player"};
    for (int i = 0; i < count; ++i) {
        // All three random numbers are drawn before the skip below. Moving them after it would
        // shift the sequence, and the sprites kept in the grouped scene would no longer stand
        // where they do in the plain one.
        float x = engine::Random::Range(-8.5f, 8.5f), y = engine::Random::Range(-4.5f, 4.5f);
        float s = engine::Random::Range(0.3f, 1.2f);
        // With 2,000 sprites this drops 200 (1, 11, 21 and so on), and sprites 0, 10, 20 and so on
        // gain one child each, so the total stays 2,000. That balance needs a count that does not
        // end in 1: with 2,001, the last sprite would gain a child with no skipped sprite to pay
        // for it.
        if (grouped && i % 10 == 1) continue;  // drawn as the previous sprite's child instead
        // Picture, layer, order and mirroring come from remainders of i. Sprite 20 gets picture
        // p4, layer "player", order 3 and no mirroring, and in the grouped scene also a sorting
        // group and a child. As 8 is even, the odd pictures in this pattern are always mirrored
        // and the even ones are not.
        objects +=
            ",{ \"name\": \"S" + std::to_string(i) + "\", \"position\": [" + std::to_string(x) +
            "," + std::to_string(y) + ", 0], \"scale\": [" + std::to_string(s) + "," +
            std::to_string(s) + ", 1], \"components\": [ { \"type\": \"SpriteRenderer\", " +
            "\"sprite\": \"sprites/p" + std::to_string(i % 8) + "\", \"sortingLayerName\": \"" +
            layers[i % 3] + "\", \"sortingOrder\": " + std::to_string(i % 17) +
            ", \"flipX\": " + (i % 2 ? "true" : "false") + " }" +
            (grouped && i % 10 == 0 ? ", { \"type\": \"SortingGroup\" }" : "") + " ]" +
            (grouped && i % 10 == 0
                 ? ", \"children\": [ { \"name\": \"Top\", \"position\": [0, 0.5, 0], "
                   "\"components\": [ { \"type\": \"SpriteRenderer\", \"sprite\": \"sprites/p1\" } "
                   "] } ]"
                 : "") +
            " }";
    }
    // The plain scene leaves the setting out altogether, so it is sorted by the engine's default.
    std::string settings = byFeet ? "\"settings\": { \"render\": { \"sortByFeet\": true } }, " : "";
    // A scene that fails to load ends the program, so no figure is reported for an empty world.
    if (!h->LoadSceneText("{ " + settings + "\"objects\": [" + objects + "] }")) std::abort();
    // One frame runs before the scene is handed over, which keeps first-frame work out of the
    // timings.
    h->Step();
    return h;
}

// Times the build step alone: the scene is not stepped inside the loop, so each pass sorts and
// places the same unchanged sprites.
void BM_BuildWorldDrawList(benchmark::State& state, Sort sort) {
    auto h = spriteScene(static_cast<int>(state.range(0)), sort);
    auto& queue = h->scene().system<engine::RenderQueue>();
    engine::DrawList list;
    for (auto _ : state) {
        // Each pass starts from a cleared list, so the counter after the loop describes the last
        // build only.
        list.clear();
        engine::WorldDrawBuilder::Build(queue, *engine::Camera::main(), list);
        // Makes the compiler treat the result as used, so it can't drop the work that produced it.
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
// The case name is left empty for the plain variant. The 2000 is what state.range(0) returns, the
// sprite count.
BENCHMARK_CAPTURE(BM_BuildWorldDrawList, , Sort::Plain)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildWorldDrawList, ByFeet, Sort::ByFeet)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildWorldDrawList, ByFeetGrouped, Sort::ByFeetGrouped)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

#ifdef ORVIK_BENCH_SDL
void BM_DrawSprites(benchmark::State& state, Sort sort) {
    auto h = spriteScene(static_cast<int>(state.range(0)), sort);
    engine::sdl::OffscreenRenderer out;
    std::string error;
    // Without an offscreen target the case is marked as failed and returns before its timing loop.
    if (!out.Open(1280, 720, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Make every picture at its drawn size first (a limited number of new sizes per frame).
    for (int i = 0; i < 40; ++i) out.Render(h->scene());
    for (auto _ : state) out.Render(h->scene());
    // A rate counter is divided by the measured time: 500 frames in 2 seconds show as 250.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// UseRealTime bases both the timing and the fps counter on wall-clock time rather than on this
// thread's CPU time.
BENCHMARK_CAPTURE(BM_DrawSprites, , Sort::Plain)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawSprites, ByFeetGrouped, Sort::ByFeetGrouped)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

// Placed off the origin, so the conversion has a real camera offset to take into account.
const char* kCanvasCamera = R"({ "name": "Cam", "tag": "MainCamera", "position": [3, 1, -10],
    "components": [ { "type": "Camera", "orthographicSize": 4 } ] })";

// Does the conversion by hand from the viewport point and the canvas size. The camera and canvas
// size are fetched anew in each pass, so those calls are part of the figure.
void BM_WorldToCanvas(benchmark::State& state) {
    TestHarness h;
    engine::Application::setScreenSize(1280, 720);
    std::string scene = std::string("{ \"objects\": [") + kCanvasCamera + R"(,
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas", "renderMode": "ScreenSpaceCamera" },
          { "type": "CanvasScaler", "referenceResolution": [1280, 720] } ] } ] })";
    if (!h.LoadSceneText(scene)) std::abort();
    h.Step();
    auto* canvasRect = h.scene().Find("Canvas")->GetComponent<engine::RectTransform>();
    float x = 0;
    for (auto _ : state) {
        engine::Vector3 v = engine::Camera::main()->WorldToViewportPoint({x, 1.5f, 0});
        engine::Vector2 size = canvasRect->rect().size();
        // Viewport coordinates start at a corner and anchored ones at the canvas centre, hence the
        // half size taken off. On a canvas 1280 wide, v.x = 0.75 gives 960 - 640 = 320.
        engine::Vector2 p{v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
        benchmark::DoNotOptimize(p);
        // Moves the point a little each pass, from -8 to just past 8 and round again, so the input
        // is not a constant.
        x = x > 8 ? -8 : x + 0.01f;
    }
}
BENCHMARK(BM_WorldToCanvas);

// Builds the canvas as JSON, then casts at a different screen point in each pass.
void BM_CanvasRaycast(benchmark::State& state) {
    TestHarness h;
    engine::Application::setScreenSize(1280, 720);
    std::string panels;
    for (int p = 0; p < 20; ++p) {
        std::string kids;
        // A three by three grid with 5 units between the 50-unit images. Image 5 is in column 2,
        // row 1, at (140, 85).
        for (int k = 0; k < 9; ++k)
            kids += std::string(k ? "," : "") + R"({ "name": "I)" + std::to_string(k) +
                    R"(", "components": [ { "type": "RectTransform",
                "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [50, 50], "anchoredPosition": [)" +
                    std::to_string(30 + 55 * (k % 3)) + "," + std::to_string(30 + 55 * (k / 3)) +
                    R"(] }, { "type": "Image" } ] })";
        kids +=
            R"(,{ "name": "Caption", "components": [ { "type": "RectTransform", "sizeDelta": [170, 20] }, { "type": "Text", "text": "x" } ] })";
        // Five columns by four rows: panel 7 is in column 2, row 1, at (580, 270). Rows are 170
        // apart but panels are 180 high, so neighbouring rows overlap by 10 and a point there can
        // lie within two panels. Each panel has an Image of its own besides its ten children.
        panels += std::string(p ? "," : "") + R"({ "name": "P)" + std::to_string(p) +
                  R"(", "components": [ { "type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [180, 180], "anchoredPosition": [)" +
                  std::to_string(100 + 240 * (p % 5)) + "," + std::to_string(100 + 170 * (p / 5)) +
                  R"(] }, { "type": "Image" }, { "type": "CanvasGroup" } ],
            "children": [)" +
                  kids + "] }";
    }
    std::string scene =
        R"({ "objects": [ { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" },
          { "type": "CanvasScaler", "referenceResolution": [1280, 720] } ], "children": [)" +
        panels + "] } ] }";
    if (!h.LoadSceneText(scene)) std::abort();
    h.Step();
    engine::EventSystem* es = engine::EventSystem::current();
    engine::PointerEventData pointer;
    std::vector<engine::RaycastResult> hits;
    float x = 0, y = 0;
    size_t total = 0;
    for (auto _ : state) {
        pointer.position = {x, y};
        hits.clear();
        es->RaycastAll(pointer, hits);
        total += hits.size();
        // Walks the screen in coarse steps and carries the remainder over at the right edge: after
        // 35 steps x is 1295, which becomes 15, and y rises by 23. The next row therefore tests
        // different columns. Once y has passed 720, the following wrap returns it to 0.
        x += 37;
        if (x > 1280) {
            x -= 1280;
            y = y > 720 ? 0 : y + 23;
        }
    }
    // Average hits per cast. A change here means the scene or the hit test changed, so the times
    // are no longer comparable.
    state.counters["hitsPerCast"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CanvasRaycast);

}  // namespace

BENCHMARK_MAIN();
