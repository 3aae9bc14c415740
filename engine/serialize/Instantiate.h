#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
struct Prefab;

// A new object tree from a prefab, under `parent` (or at the root of the running scene).
// Its creation steps run at once; its first run comes at the start of the next frame.
SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
SceneObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

// A copy of a live object tree: every registered field is copied, and references that point
// into the copied tree point at the copies.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

// Destroys at the end of the frame (an object with its children, or one component).
void Destroy(class Object* target, float delaySeconds = 0.0f);

}  // namespace engine
