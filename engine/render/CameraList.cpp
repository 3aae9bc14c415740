#include "engine/render/CameraList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHarness.h"

namespace engine {

namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> c;
    return c;
}

// Taps at world points in tests go through the main camera, as a finger on the screen would.
[[maybe_unused]] const bool kHarnessWired = [] {
    testing::TestHarness::worldToScreen() = [](Vector3 world) {
        Camera* c = Camera::main();
        return c ? c->WorldToScreenPoint(world).xy() : world.xy();
    };
    return true;
}();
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
    for (Camera* c : cameras()) {
        if (scene && &c->scene() != scene) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& CameraList::all() { return cameras(); }

}  // namespace engine
