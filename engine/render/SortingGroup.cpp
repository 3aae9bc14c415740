/*
 * Lists the group in its scene's render queue while enabled; the queue does the sorting work, and
 * no fields are registered.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

void SortingGroup::OnEnable() { scene().system<RenderQueue>().AddGroup(*this); }

void SortingGroup::OnDisable() {
    if (auto* q = scene().findSystem<RenderQueue>()) q->RemoveGroup(*this);
}

ORVIK_REGISTER_COMPONENT(engine::SortingGroup, "SortingGroup", s) {}

}  // namespace engine
