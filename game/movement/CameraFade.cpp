#include "game/movement/CameraFade.h"

ORVIK_REGISTER_COMPONENT(game::CameraFade, "CameraFade", s) {}
