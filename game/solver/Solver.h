#pragma once

#include <cstddef>

#include "game/solver/SolverModel.h"
#include "game/solver/SolverResult.h"

namespace game {

// Breadth-first search over the abstract states from a new game: which keys and worlds are
// reached, from which reached states the ending is lost, and what no solution uses.
class Solver {
  public:
    static constexpr size_t kDefaultMaxStates = 2'000'000;
    // Dead ends reported: the shortest ones, one per distinct last step.
    static constexpr size_t kMaxDeadEnds = 8;

    explicit Solver(const SolverModel& model) : m_(model) {}
    SolverResult Run(size_t maxStates = kDefaultMaxStates) const;

  private:
    const SolverModel& m_;
};

}  // namespace game
