#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;

// Draws the particle effect on the same object as part of its canvas, at its place among the
// interface objects, instead of in the world. Sizes and speeds are then in canvas units.
// Not a ray-cast target.
class UIParticleSystem : public Graphic {
    ORVIK_COMPONENT("UIParticleSystem")
  public:
    UIParticleSystem() { raycastTarget = false; }
    ParticleSystem* particleSystem() const;
    bool acceptsRaycasts() const override { return false; }

    void Awake() override;
    void OnEnable() override;
};

}  // namespace engine
