#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Fades and switches a whole interface subtree: alpha multiplies into every graphic below,
// interactable gates the selectables below, blocksRaycasts hides the subtree from ray casts.
class CanvasGroup : public Behaviour {
    ORVIK_COMPONENT("CanvasGroup")
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the enabled groups from `obj` up to the nearest one that ignores its parents.
    static float EffectiveAlpha(const SceneObject& obj);
    static bool EffectiveInteractable(const SceneObject& obj);
};

}  // namespace engine
