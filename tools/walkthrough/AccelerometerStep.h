#pragma once

#include <string>

#include "tools/walkthrough/StepScript.h"

namespace walkthrough {

// `accelerometer yes|no`: whether the device has an accelerometer. Tilt pieces read this when
// they are switched on (a world's pieces when it is entered), so a segment that tilts says so
// before it enters the world.
bool RunAccelerometerStep(const Step& step, std::string& error);

}  // namespace walkthrough
