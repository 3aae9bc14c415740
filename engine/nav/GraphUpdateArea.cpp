/*
 * Turns a box around the object into a tag obstacle and registers the area with the path-finding
 * service while it is enabled. AsObstacle and Apply both start from Bounds, which reads the
 * object's position on each call.
 */
#include "engine/nav/GraphUpdateArea.h"

#include <algorithm>

#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

NavRect GraphUpdateArea::Bounds() const {
    const Vector3 p = transform().position();
    return NavRect::FromCentreSize({p.x + offset.x, p.y + offset.y}, size);
}

// The tag is clamped to the range a node can store, so a setTag of 40 becomes 31 and -1 becomes 0.
NavObstacle GraphUpdateArea::AsObstacle() const {
    const NavRect b = Bounds();
    return NavObstacle::TagArea({0.5f * (b.min.x + b.max.x), 0.5f * (b.min.y + b.max.y)}, size,
                                std::uint8_t(std::clamp(setTag, 0, 31)));
}

void GraphUpdateArea::Apply() {
    if (auto* service = scene().findSystem<PathfindingService>()) service->UpdateGraphs(Bounds());
}

void GraphUpdateArea::OnEnable() { scene().system<PathfindingService>().AddTagArea(*this); }

void GraphUpdateArea::OnDisable() {
    if (auto* service = scene().findSystem<PathfindingService>()) service->RemoveTagArea(*this);
}

ORVIK_REGISTER_COMPONENT(GraphUpdateArea, "GraphUpdateArea", s) {
    s.field("modifyTag", &GraphUpdateArea::modifyTag)
        .field("setTag", &GraphUpdateArea::setTag)
        .field("size", &GraphUpdateArea::size)
        .field("offset", &GraphUpdateArea::offset)
        .method("Apply", &GraphUpdateArea::Apply);
}

}  // namespace engine
