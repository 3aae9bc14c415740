#include "game/puzzles/InputAccelerometer.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::InputAccelerometer, "InputAccelerometer", s) {
    s.field("rotationCadeado", &game::InputAccelerometer::rotationCadeado)
        .field("minRotation", &game::InputAccelerometer::minRotation)
        .field("maxRotation", &game::InputAccelerometer::maxRotation)
        .field("zoom", &game::InputAccelerometer::zoom)
        .method("IgnoreCollider", &game::InputAccelerometer::IgnoreCollider);
}

namespace game {

void InputAccelerometer::IgnoreCollider() {
    engine::Log::Warning("InputAccelerometer.IgnoreCollider: tilt input is not built yet");
}

}  // namespace game
