/*
 * A probe component for engine tests: its hooks write to one journal shared by all recorders, so
 * the order of calls across several objects can be read from a single list. Frame and fixed steps
 * are counted on each instance instead.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace testsupport {

// Appends "<object>.<Hook>" to a shared journal for every lifecycle hook.
class Recorder : public engine::Behaviour {
    ORVIK_COMPONENT("Recorder")
  public:
    // Nothing here empties the journal, so entries of an earlier scene stay until a test clears
    // them.
    static std::vector<std::string>& journal();

    std::string label;
    int number = 0;
    float speed = 0.0f;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Recorder> partner;
    std::vector<engine::Vector3> points;
    // Off by default, so per-frame entries do not bury the others; updates is counted either way.
    bool recordFrames = false;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override {
        if (recordFrames) note("Update");
        ++updates;
    }
    void LateUpdate() override {
        if (recordFrames) note("LateUpdate");
    }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Ping() { note("Ping"); }

    int updates = 0;
    int fixedSteps = 0;

  private:
    // An object named A gives "A.Awake".
    void note(const char* hook) { journal().push_back(gameObject().name() + "." + hook); }
};

}  // namespace testsupport
