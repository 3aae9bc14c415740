#pragma once

#include <string>

#include "tools/walkthrough/StepScript.h"

namespace walkthrough {

class StepRunner;

// `send WORLD`: the carried item goes to another world through the open book list. The finger
// slides the picture onto that world's entry and stays there until the picture, which trails
// the finger, is over it; then it lets go, and the step waits until the item belongs to that
// world.
class SendStep {
  public:
    static bool Run(StepRunner& runner, const Step& step, std::string& error);
};

}  // namespace walkthrough
