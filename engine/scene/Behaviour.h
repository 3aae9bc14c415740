#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
class Routine;
struct RoutineTask;

// A component with an enabled flag, lifecycle hooks and frame routines.
//
// Hook order: Awake (once, when the object is first active) -> OnEnable -> Start (once, before
// the first Update, only while enabled) -> FixedUpdate / Update / LateUpdate every frame ->
// OnDisable -> OnDestroy.
class Behaviour : public Component {
  public:
    ~Behaviour() override = default;
    Behaviour* asBehaviour() override { return this; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Frame routines. Starting one runs it at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The game went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Trigger callbacks reach the behaviours of active objects whatever their enabled flag.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    bool started() const { return started_; }

  private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;

    std::vector<RoutineTask*> tasks_;  // routines started on this behaviour and not yet ended
    bool updatable_ = false;           // should receive frame steps
    bool listed_ = false;              // present in the scene's frame-step list

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
};

}  // namespace engine
