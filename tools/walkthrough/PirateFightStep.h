#pragma once

#include <string>

#include "tools/walkthrough/StepScript.h"

namespace walkthrough {

class StepRunner;

// `pirate-fight`: the captain's fight on the pirate deck, played as a child plays it. Orvik
// pulls the left lever (its statue slides onto its shield and the captain comes), then for each
// shot he watches which side the captain aims at and pulls that side's lever until its statue
// stands in the marked lane, walking over to it first. Ends when the captain has gone.
class PirateFightStep {
  public:
    static bool Run(StepRunner& runner, const Step& step, std::string& error);
};

}  // namespace walkthrough
