#pragma once

namespace engine {

class Scene;

// A per-scene service (physics, navigation, animation, drawing) that the frame calls at fixed
// points. Systems run in ascending `order()`, so the frame is the same on every run.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual int order() const { return 0; }

    // After the behaviours' FixedUpdate, once per fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After the fixed steps, before the frame steps (path results are delivered here).
    virtual void BeforeUpdate() {}
    // After the frame steps and the routines, before LateUpdate (animation).
    virtual void AfterUpdate() {}
    // After LateUpdate (drawing).
    virtual void Render() {}
    // Before the scene's objects are torn down.
    virtual void SceneClosing() {}
};

}  // namespace engine
