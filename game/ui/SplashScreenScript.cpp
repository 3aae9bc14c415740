#include "game/ui/SplashScreenScript.h"

ORVIK_REGISTER_COMPONENT(game::SplashScreenScript, "SplashScreenScript", s) {}
