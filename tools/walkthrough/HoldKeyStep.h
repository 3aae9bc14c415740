#pragma once

#include <string>

#include "tools/walkthrough/StepScript.h"

namespace walkthrough {

class StepRunner;

// "hold KEY SECONDS": the key goes down, the game runs, the key comes up. On the desktop the
// arrow keys stand in for tilting the device, which is how a game without an accelerometer
// tilts the boulder, the egg and the other tilt things.
struct HoldKeyStep {
    // Empty when the step's words are sound, else what is wrong with them.
    static std::string Check(const Step& step);
    static bool Run(StepRunner& runner, const Step& step, std::string& error);
};

}  // namespace walkthrough
