#pragma once

#include "engine/serialize/FieldCodec.h"

namespace engine {

// Dynamic bodies are moved by the simulation; kinematic ones only by their velocity or by code;
// static ones never move by themselves.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

}  // namespace engine

ORVIK_ENUM_NAMES(engine::RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2});
