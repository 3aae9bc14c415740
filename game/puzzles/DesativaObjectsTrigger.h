#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Objects to hide and objects to show, applied by a blocked area when it clears.
class DesativaObjectsTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("DesativaObjectsTrigger")
  public:
    std::vector<engine::Ref<engine::SceneObject>> goDesactv;
    std::vector<engine::Ref<engine::SceneObject>> goActive;

    void DesactvAll();
};

}  // namespace game
