#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// Keeps its object turning about the y axis at 100 degrees a second.
class Rotate : public engine::Behaviour {
    ORVIK_COMPONENT("Rotate")
  public:
    static constexpr float kDegreesPerSecond = 100.0f;

    void Start() override;
    void Update() override;

  private:
    engine::Vector3 angles_;
};

}  // namespace game
