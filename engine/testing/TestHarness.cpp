/*
 * Runs one engine at a time with a fixed frame length and input fed in by the test. The
 * constructor and Restart both clear class-wide values before makeEngine builds the engine, so
 * what is kept there does not leak from one game into the next. Touch and tilt calls only feed
 * input and leave stepping to the caller, while Tap, Drag and PressKey step the frames themselves.
 */
#include "engine/testing/TestHarness.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Application.h"
#include "engine/base/ClassStatics.h"
#include "engine/render/Camera.h"
#include "engine/serialize/JsonFile.h"

namespace fs = std::filesystem;

namespace engine::testing {

TestHarness::TestHarness() : TestHarness(Options{}) {}

TestHarness::TestHarness(Options options) : options_(std::move(options)) {
    Log::SetEcho(std::getenv("ORVIK_TEST_LOG") != nullptr);
    std::string pattern = (fs::temp_directory_path() / "orvik-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, hence the writable string. On failure it returns
    // null, tempDir_ stays empty and the destructor removes nothing.
    if (char* made = mkdtemp(pattern.data())) tempDir_ = made;
    ClassStatics::ResetAll();
    Application::Reset();
    makeEngine();
}

TestHarness::~TestHarness() {
    // The engine goes first, while the temporary folder is still there for its teardown.
    engine_.reset();
    ClassStatics::ResetAll();
    std::error_code ec;
    if (!tempDir_.empty()) fs::remove_all(tempDir_, ec);
}

void TestHarness::makeEngine() {
    Engine::Options o;
    o.contentRoot = options_.contentRoot;
    o.randomSeed = options_.seed;
    if (options_.persistPrefs) o.prefsFile = tempDir_ / PrefStore::kFileName;
    engine_ = std::make_unique<Engine>(o);
    Application::setSkipIntro(options_.skipIntro);
}

void TestHarness::Restart() {
    // The path is copied out because the engine it is asked from is destroyed next.
    fs::path scene = engine_->sceneFile();
    engine_.reset();
    ClassStatics::ResetAll();
    makeEngine();
    if (!scene.empty()) LoadScene(scene);
}

bool TestHarness::LoadScene(const fs::path& file) {
    LoadReport report;
    bool ok = engine_->LoadScene(file, report);
    if (!ok) Log::Error(report.text());
    return ok;
}

bool TestHarness::LoadSceneText(const std::string& json, LoadReport* report) {
    std::string err;
    LoadReport local;
    LoadReport& r = report ? *report : local;
    auto doc = ParseJsonText(json, "inline.json", err);
    if (!doc) {
        r.errors.push_back(err);
        return false;
    }
    return engine_->LoadSceneDocument(std::move(*doc),
                                      (options_.contentRoot / "inline.json").string(), r);
}

void TestHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(options_.dt);
}

void TestHarness::Advance(float seconds) {
    // The small subtraction absorbs float rounding: 0.5 s at 1/60 may divide to slightly over 30
    // and still gives 30 frames, while 0.51 s gives 31. Zero or less gives one frame.
    int frames = static_cast<int>(std::ceil(seconds / options_.dt - 1e-4f));
    Step(frames < 1 ? 1 : frames);
}

void TestHarness::TouchDown(Vector2 p, int finger) {
    InputFeed::TouchDown(finger, p);
    InputFeed::Pointer(p);
    if (finger == 0) InputFeed::MouseButton(0, true);
}
void TestHarness::TouchMove(Vector2 p, int finger) {
    InputFeed::TouchMove(finger, p);
    InputFeed::Pointer(p);
}
void TestHarness::TouchUp(Vector2 p, int finger) {
    InputFeed::TouchUp(finger, p);
    InputFeed::Pointer(p);
    if (finger == 0) InputFeed::MouseButton(0, false);
}
void TestHarness::Tap(Vector2 p, int finger) {
    TouchDown(p, finger);
    // Without this frame the press and the release would reach the game together.
    Step();
    TouchUp(p, finger);
    Step();
}
void TestHarness::Drag(Vector2 from, Vector2 to, int steps, int finger) {
    TouchDown(from, finger);
    Step();
    // Starts at 1 because the press frame already sat at the first point: 10 steps move to 0.1,
    // 0.2 and so on up to 1.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        TouchMove(Vector2::LerpUnclamped(from, to, t), finger);
        Step();
    }
    TouchUp(to, finger);
    Step();
}
void TestHarness::PressKey(KeyCode key) {
    InputFeed::Key(key, true);
    Step();
    InputFeed::Key(key, false);
    Step();
}
void TestHarness::Tilt(Vector3 a) { InputFeed::Acceleration(a); }

// Taps at world points go through the main camera, as a finger on the screen would.
static Vector2 ThroughMainCamera(Vector3 world) {
    Camera* c = Camera::main();
    return c ? c->WorldToScreenPoint(world).xy() : world.xy();
}

std::function<Vector2(Vector3)>& TestHarness::worldToScreen() {
    // One function is shared by all harnesses in the process, so a replacement outlives the
    // harness that set it. TapWorld falls back to the main camera when it is empty.
    static std::function<Vector2(Vector3)> f = ThroughMainCamera;
    return f;
}

void TestHarness::TapWorld(Vector3 world, int finger) {
    auto& f = worldToScreen();
    Tap(f ? f(world) : ThroughMainCamera(world), finger);
}

}  // namespace engine::testing
