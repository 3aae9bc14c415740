/*
 * Marks the ParticleSystem on the same object as drawn by the canvas, on waking and again on every
 * enable. It is looked up afresh each time, and an object without one is left alone.
 */
#include "engine/ui/UIParticleSystem.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

ParticleSystem* UIParticleSystem::particleSystem() const {
    return gameObject().GetComponent<ParticleSystem>();
}

void UIParticleSystem::Awake() {
    if (ParticleSystem* ps = particleSystem()) ps->drawnByCanvas = true;
}

void UIParticleSystem::OnEnable() {
    Graphic::OnEnable();
    if (ParticleSystem* ps = particleSystem()) ps->drawnByCanvas = true;
}

ORVIK_REGISTER_COMPONENT(engine::UIParticleSystem, "UIParticleSystem", s) {
    Graphic::DescribeGraphic(s);
}

}  // namespace engine
