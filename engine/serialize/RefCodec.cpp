/*
 * Looks up absolute paths through the scene and relative ones through the starting object's
 * transform.
 */
#include "engine/serialize/RefCodec.h"

namespace engine {

SceneObject* ResolveObjectPath(Scene& scene, SceneObject* from, std::string_view path) {
    // An empty path returns `from`, even when null.
    if (path.empty()) return from;
    if (path.front() == '/') return scene.Find(path, true);
    if (!from) return nullptr;
    Transform* t = from->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace engine
