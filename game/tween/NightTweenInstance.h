#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/NightTweenParams.h"
#include "game/tween/StoredParams.h"

namespace game {

// One running tween, on its own tween object. Start values are read once at creation; every
// step of the chosen frame hook writes each property once. The step that finds the delay over
// writes nothing, so even an undelayed tween first moves on its second step. Positions, scales,
// rectangles and alpha follow overshooting curves; colours and rotations stop at their ends.
//
// A repeating tween keeps its curve on every cycle. An end value of the wrong kind, or a target
// without the component a property needs, is logged once and that property is left alone.
class NightTweenInstance : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> _targetObject;
    float _duration = 0.0f;
    int _loopsComplete = 0;
    StoredParams _parameters;
    float _born = 0.0f;
    float _started = 0.0f;
    bool useUpdate = false;
    bool useAfterFrameUpdate = false;
    bool usePhysicsStepUpdate = false;
    bool useTimescaleInd = false;
    bool pastDelay = false;
    std::vector<TweenValue> startingValue;
    std::vector<TweenValue> endValue;

    void Setup(engine::SceneObject& targetObject, float duration,
               const NightTweenParams& parameters);

    float TimeNow() const;
    // The target's current value of a property; empty for unknown kinds or a missing component.
    TweenValue GetValue(NTPropType pType) const;
    void SetValue(int index, float mult);
    void ProcessFrame();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

  private:
    // What a property writes to, resolved once at creation.
    struct Binding {
        engine::Ref<engine::Component> component;  // for the interface and sprite kinds
        bool skip = false;
    };

    void Bind(int index);
    void Skip(int index, const char* why);
    void End();

    std::vector<Binding> bindings_;
    bool ended_ = false;
};

}  // namespace game
