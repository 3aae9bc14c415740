#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/serialize/LoadContext.h"

namespace engine {

class Resources;
class Scene;
class SceneObject;
class Transform;
struct Prefab;

// Deepest object hierarchy one load builds, counting through included files and prefabs.
inline constexpr int kMaxObjectDepth = 64;
// Most objects one load (a scene with its includes, or one prefab instance) may create.
inline constexpr int kMaxObjectsPerLoad = 100000;

// Builds scene objects from content files. Nothing is half-loaded: when the report has errors,
// no hook has run and the caller discards what was built.
class SceneLoader {
  public:
    // Reads a scene file (settings, includes, objects) into an empty scene and, when the file is
    // sound and `activate` is set, runs the creation steps of every object.
    static bool LoadFile(Scene& scene, Resources& resources, const std::filesystem::path& file,
                         LoadReport& report, bool activate = true);
    static bool LoadDocument(Scene& scene, Resources& resources, const nlohmann::json& doc,
                             const std::filesystem::path& file, LoadReport& report,
                             bool activate = true);

    // One object tree from a prefab, under `parent`; nullptr (and errors logged) when it is broken.
    static SceneObject* Instantiate(Scene& scene, Resources& resources, const Prefab& prefab,
                                    Transform* parent, LoadReport& report);
};

}  // namespace engine
