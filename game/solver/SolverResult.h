#pragma once

#include <string>
#include <vector>

namespace game {

// What the search found. Every path is the shortest sequence of actions from a new game.
struct SolverResult {
    struct Finding {
        std::string what;
        std::vector<std::string> path;
    };

    size_t states = 0;
    size_t transitions = 0;
    bool complete = true;  // false: stopped at the state limit
    bool endingReached = false;
    std::vector<std::string> solution;  // the shortest way to the ending
    double seconds = 0.0;
    std::vector<Finding> unreachable;  // keys and worlds no sequence reaches
    std::vector<Finding> deadEnds;     // the first step into a state the ending is lost from
    std::vector<std::string> unusedItems;
    std::vector<std::string> unusedPadlocks;

    // Dead ends, unreachable keys or worlds, no ending, or a search cut short.
    bool Failed() const {
        return !complete || !endingReached || !unreachable.empty() || !deadEnds.empty();
    }
    std::string Text() const;
};

}  // namespace game
