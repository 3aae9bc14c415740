/*
 * Holds the one shared list of enabled cameras and picks the main one from it; the entries are
 * bare pointers, so a camera must be removed before it is destroyed.
 */
#include "engine/render/CameraList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> c;
    return c;
}
}  // namespace

void CameraList::Add(Camera& c) {
    auto& list = cameras();
    InsertInCreationOrder(list, c);
}

void CameraList::Remove(Camera& c) {
    auto& list = cameras();
    EraseFrom(list, c);
}

Camera* CameraList::Main(const Scene* scene) {
    Camera* first = nullptr;
    // A tagged camera wins at once; otherwise the earliest created match is returned, or null when
    // nothing matches.
    for (Camera* c : cameras()) {
        if (scene && &c->scene() != scene) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& CameraList::all() { return cameras(); }

}  // namespace engine
