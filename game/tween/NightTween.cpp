/*
 * Turns a target, a duration and parameters into a running tween: a scene object under the shared
 * container, given a NightTweenInstance that Setup then binds to the target.
 */
#include "game/tween/NightTween.h"

#include "engine/base/ClassStatics.h"
#include "engine/scene/Scene.h"
#include "game/tween/NightTweenInstance.h"

namespace game {

namespace {

[[maybe_unused]] const int kResetContainer =
    engine::ClassStatics::Register([] { NightTween::container.reset(); });

}  // namespace

engine::SceneObject* NightTween::Create(engine::SceneObject* targetObject, float duration,
                                        const NightTweenParams* parameters) {
    if (!targetObject || !parameters) return nullptr;
    engine::Scene& scene = targetObject->scene();
    // The empty test comes first because the scene check dereferences container. A target in
    // another scene gets a new container there.
    if (!container || &container->scene() != &scene) {
        container = scene.CreateObject(kContainerName);
    }
    engine::SceneObject* tween =
        scene.CreateObject(parameters->storedParams.id, &container->transform());
    auto* instance = tween->AddComponent<NightTweenInstance>();
    instance->Setup(*targetObject, duration, *parameters);
    return tween;
}

}  // namespace game
