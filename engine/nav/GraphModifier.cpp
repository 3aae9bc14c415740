/*
 * Registers the behaviour with the scene's path-finding service while it is enabled; disabling
 * accepts that the service may be absent.
 */
#include "engine/nav/GraphModifier.h"

#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"

namespace engine {

void GraphModifier::OnEnable() { scene().system<PathfindingService>().AddModifier(*this); }

void GraphModifier::OnDisable() {
    if (auto* service = scene().findSystem<PathfindingService>()) service->RemoveModifier(*this);
}

}  // namespace engine
