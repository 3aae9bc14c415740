#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Makes the renderers on its object and below it stand at one place when the scene sorts by
// feet: all of them sort at the group's feet, the lowest picture bottom among them, so a well's
// roof drawn as a child stays with its base. Each keeps its own sorting layer and order; among
// equals the group draws as one block at the group object's z, its members in hierarchy order
// (the object first, then its children depth first: a child draws over its parent). Nested
// groups: the outermost one wins. Groups only act in a scene that sorts by feet.
class SortingGroup : public Behaviour {
    ORVIK_COMPONENT("SortingGroup")
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
