#include <cmath>

#include "engine/anim/AnimatorFileCheck.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/SceneLoader.h"
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/FuzzSession.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// An absurd number is refused when the file is read; it never reaches a transform. Walked
// without recursion, since deep trees are among the inputs.
std::string CheckTransforms(const engine::Scene& scene) {
    std::vector<const engine::Transform*> todo(scene.roots().begin(), scene.roots().end());
    while (!todo.empty()) {
        const engine::Transform* t = todo.back();
        todo.pop_back();
        if (!Finite(t->localPosition()) || !Finite(t->localScale()))
            return "a loaded object has a position or scale that is not a finite number";
        todo.insert(todo.end(), t->children().begin(), t->children().end());
    }
    return {};
}

// Loads a scene file into a running engine over the session's folder and, when it is sound,
// runs a few frames of it.
std::string Play(const FuzzSession& session, const fs::path& scene, int frames) {
    engine::Engine::Options options;
    options.contentRoot = session.root();
    engine::Engine engine(options);
    engine::LoadReport report;
    if (!engine.LoadScene(scene, report)) return {};
    if (std::string problem = CheckTransforms(engine.scene()); !problem.empty()) return problem;
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    return {};
}

}  // namespace

std::string FuzzScene(std::string_view data) {
    FuzzSession session;
    const fs::path file = session.Write("scenes/fuzz.json", data);
    engine::ContentValidator::Validate(session.root(), file);
    return Play(session, file, 3);
}

std::string FuzzPrefab(std::string_view data) {
    FuzzSession session;
    session.Write("Prefebs/Fuzz.json", data);
    const fs::path scene = session.Write(
        "scenes/place.json", R"({"objects": [{"prefab": "Prefebs/Fuzz", "name": "Placed"}]})");
    engine::ContentValidator::Validate(session.root(), session.root());
    if (std::string problem = Play(session, scene, 2); !problem.empty()) return problem;

    // Placed again by code, as the game instantiates prefabs at run time.
    engine::Engine::Options options;
    options.contentRoot = session.root();
    engine::Engine engine(options);
    std::string error;
    auto prefab = engine::Prefab::LoadFromFile(session.root() / "Prefebs/Fuzz.json",
                                               engine.resources(), error);
    if (!prefab) return {};
    engine::LoadReport report;
    if (!engine::SceneLoader::Instantiate(engine.scene(), engine.resources(), *prefab, nullptr,
                                          report))
        return {};
    if (std::string problem = CheckTransforms(engine.scene()); !problem.empty()) return problem;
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
    return Play(session, scene, 30);
}

}  // namespace fuzz
