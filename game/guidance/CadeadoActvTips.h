#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The activation hint of a padlock. A padlock switches it off once it holds its object.
// Only declared so far: the hint is built with the balloons and tips.
class CadeadoActvTips : public engine::Behaviour {
    ORVIK_COMPONENT("CadeadoActvTips")
};

}  // namespace game
