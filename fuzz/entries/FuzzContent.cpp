#include "engine/anim/AnimatorControllerReader.h"
#include "engine/anim/AnimatorFileCheck.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/serialize/JsonFile.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/SceneLoader.h"
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/FuzzSession.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Loads a scene file into a running engine over the session's folder and, when it is sound,
// runs a few frames of it.
void Play(const FuzzSession& session, const fs::path& scene, int frames) {
    engine::Engine::Options options;
    options.contentRoot = session.root();
    engine::Engine engine(options);
    engine::LoadReport report;
    if (!engine.LoadScene(scene, report)) return;
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

}  // namespace

std::string FuzzScene(std::string_view data) {
    FuzzSession session;
    const fs::path file = session.Write("scenes/fuzz.json", data);
    engine::ContentValidator::Validate(session.root(), file);
    Play(session, file, 3);
    return {};
}

std::string FuzzPrefab(std::string_view data) {
    FuzzSession session;
    session.Write("Prefebs/Fuzz.json", data);
    const fs::path scene = session.Write(
        "scenes/place.json", R"({"objects": [{"prefab": "Prefebs/Fuzz", "name": "Placed"}]})");
    engine::ContentValidator::Validate(session.root(), session.root());
    Play(session, scene, 2);

    // Placed again by code, as the game instantiates prefabs at run time.
    engine::Engine::Options options;
    options.contentRoot = session.root();
    engine::Engine engine(options);
    std::string error;
    auto prefab = engine::Prefab::LoadFromFile(session.root() / "Prefebs/Fuzz.json",
                                               engine.resources(), error);
    if (!prefab) return {};
    engine::LoadReport report;
    engine::SceneLoader::Instantiate(engine.scene(), engine.resources(), *prefab, nullptr, report);
    engine.Step(kFrame);
    return {};
}

std::string FuzzAnimator(std::string_view data) {
    FuzzSession session;
    const fs::path file = session.Write("anim/fuzz.json", data);
    engine::LoadReport report;
    engine::ValidateAnimatorFile(file, report, {});
    if (!report.ok()) return {};
    // A sound controller runs on an object for a few frames.
    const fs::path scene = session.Write("scenes/animated.json", R"({"objects": [
        {"name": "Animated", "components": [{"type": "Animator", "controller": "anim/fuzz"}]}]})");
    Play(session, scene, 30);
    return {};
}

}  // namespace fuzz
