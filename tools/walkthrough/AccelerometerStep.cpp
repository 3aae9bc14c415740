/*
 * Turns a step's yes or no into the input feed's accelerometer flag; any other word fails with the
 * step's location and changes nothing.
 */
#include "tools/walkthrough/AccelerometerStep.h"

#include "engine/input/Input.h"

namespace walkthrough {

bool RunAccelerometerStep(const Step& step, std::string& error) {
    const std::string& word = step.args.at(0);
    if (word != "yes" && word != "no") {
        error = step.where() + ": accelerometer " + word + ": expected yes or no";
        return false;
    }
    engine::InputFeed::SetAccelerometerPresent(word == "yes");
    return true;
}

}  // namespace walkthrough
