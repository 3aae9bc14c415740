/*
 * Reads the object's angles once, then adds to its own copy and writes that back each frame, so
 * the turn does not rely on reading Euler angles back.
 */
#include "game/ui/Rotate.h"

#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/time/Time.h"

ORVIK_REGISTER_COMPONENT(game::Rotate, "Rotate", s) {}

namespace game {

void Rotate::Start() { angles_ = transform().eulerAngles(); }

void Rotate::Update() {
    angles_.y += kDegreesPerSecond * engine::Time::deltaTime();
    transform().setEulerAngles(angles_);
}

}  // namespace game
