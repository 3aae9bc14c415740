#pragma once

#include <functional>

namespace engine {

// Class-wide values survive a scene reload within a run, but every test case starts clean:
// each owner registers a function that puts its values back to their initial state.
class ClassStatics {
  public:
    // Returns a dummy value so it can initialise a namespace-scope constant.
    static int Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
