/*
 * Collects reset functions and runs them in registration order. The function-local list exists by
 * its first use, so initializers in other source files can register in any order.
 */
#include "engine/base/ClassStatics.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

int ClassStatics::Register(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return static_cast<int>(resets().size());
}

void ClassStatics::ResetAll() {
    for (auto& r : resets()) r();
}

}  // namespace engine
