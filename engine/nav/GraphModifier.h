#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// A behaviour the path-finding service notifies after every full scan, in the order the
// modifiers were enabled. Subclasses that override OnEnable/OnDisable call these.
class GraphModifier : public Behaviour {
  public:
    virtual void OnPostScan() {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
