#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The store links as content sets them: at creation they become NativeAppStore's links. A
// value that is not a plain web address is refused and logged, and that link stays unset.
class NativeAppStoreLinks : public engine::Behaviour {
    ORVIK_COMPONENT("NativeAppStoreLinks")
  public:
    std::string androidMoreGamesLink;
    std::string appStoreDetailsLink;

    void Awake() override;
};

}  // namespace game
