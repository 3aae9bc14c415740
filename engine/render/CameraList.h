#pragma once

#include <vector>

namespace engine {

class Camera;
class Scene;

// The enabled cameras in the order they were created, for Camera::main().
class CameraList {
  public:
    static void Add(Camera& c);
    static void Remove(Camera& c);
    // Tagged "MainCamera" first, else the first; only cameras of `scene` when it is given.
    static Camera* Main(const Scene* scene);
    static const std::vector<Camera*>& all();
};

}  // namespace engine
