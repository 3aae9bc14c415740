/*
 * Resolves what the canvas groups above an object add up to, by climbing from it towards the root.
 * Both queries share one walk, which hands each enabled group to a visitor that can end the climb
 * early by returning false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

namespace {
template <class F>
void walkGroups(const SceneObject& obj, F&& visit) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Tested after the visit, so a group that ignores its parents still counts itself.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

// Groups of 0.5 and 0.8 on the way up give 0.4; with no group the result stays 1.
float CanvasGroup::EffectiveAlpha(const SceneObject& obj) {
    float a = 1.0f;
    walkGroups(obj, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& obj) {
    bool on = true;
    walkGroups(obj, [&](const CanvasGroup& g) {
        on = on && g.interactable;
        return on;
    });
    return on;
}

ORVIK_REGISTER_COMPONENT(engine::CanvasGroup, "CanvasGroup", s) {
    s.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
