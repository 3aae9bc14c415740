#include "game/movement/CameraFade.h"

#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::CameraFade, "CameraFade", s) {}
