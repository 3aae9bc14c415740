#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/NightTweenEase.h"
#include "game/tween/NightTweenParams.h"

namespace game {

// The tween engine's entry point. Each tween is a scene object of its own, placed under the
// shared "NightTween" container and carrying a NightTweenInstance; it destroys itself when it
// ends or its target is gone, and destroying it cancels the tween without callbacks.
// The easing curves are reachable here too (NightTween::Ease, NightTween::BackEaseOut ...).
class NightTween : public NightTweenEase {
  public:
    static constexpr const char* kContainerName = "NightTween";

    // The parent of every tween object; created again when its scene went away.
    static inline engine::Ref<engine::SceneObject> container;

    // The new tween object, or nullptr (and nothing created) without a target or parameters.
    static engine::SceneObject* Create(engine::SceneObject* targetObject, float duration,
                                       const NightTweenParams* parameters);
    static engine::SceneObject* Create(engine::SceneObject* targetObject, float duration,
                                       const NightTweenParams& parameters) {
        return Create(targetObject, duration, &parameters);
    }
};

}  // namespace game
