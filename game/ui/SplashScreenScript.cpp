#include "game/ui/SplashScreenScript.h"

#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::SplashScreenScript, "SplashScreenScript", s) {}
