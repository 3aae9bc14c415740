#pragma once

#include <string>

#include "tools/walkthrough/StepScript.h"

namespace walkthrough {

class StepRunner;

// "close-books": when the book list is open, one tap on the books button closes it. After a
// trip through the list it is still open over the new world, where it covers the bottom of the
// screen: an item let go there would land on a book and travel.
struct CloseBooksStep {
    static bool Run(StepRunner& runner, const Step& step, std::string& error);
};

}  // namespace walkthrough
