#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Scene&) {}

void AnimatorSystem::Add(Animator& a) {
    auto it = std::lower_bound(
        animators_.begin(), animators_.end(), &a,
        [](const Animator* x, const Animator* y) { return x->instanceId() < y->instanceId(); });
    if (it != animators_.end() && *it == &a) return;
    animators_.insert(it, &a);
}

void AnimatorSystem::Remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it != animators_.end()) animators_.erase(it);
}

void AnimatorSystem::AfterUpdate() {
    // Events may switch animators on or off while the list is walked: walk a checked copy, and
    // skip those switched off on the way.
    std::vector<Ref<Animator>> batch(animators_.begin(), animators_.end());
    for (const Ref<Animator>& ref : batch) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

}  // namespace engine
