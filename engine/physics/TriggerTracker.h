#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/TriggerEvent.h"

namespace engine {

// The set of overlapping trigger pairs from one physics step to the next, and the callbacks
// that its changes call for. Pairs are keyed by the colliders' instance ids (older first), so
// every list comes out in creation order.
class TriggerTracker {
  public:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Overlap {
        Collider2D* a;
        Collider2D* b;
    };

    // Replaces the set with `now` (any order, duplicates allowed) and returns the step's events:
    // exits owed by colliders that left since the last step, then exits, enters and stays, each
    // group in pair order.
    std::vector<TriggerEvent> Advance(const std::vector<Overlap>& now);

    // A collider left the simulation (disabled, deactivated, destroyed): its pairs end, and their
    // exits are owed at the next step.
    void Leave(std::uint64_t id);
    // A collider is about to be destroyed: hands back the exits still owed for its pairs, which
    // cannot wait for the next step.
    std::vector<TriggerEvent> Forget(std::uint64_t id);

    bool Overlapping(std::uint64_t a, std::uint64_t b) const;
    std::size_t size() const { return pairs_.size(); }
    void Clear();

  private:
    static Key KeyOf(std::uint64_t a, std::uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }
    struct Pair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    std::vector<std::pair<Key, Pair>> pairs_;  // sorted by key
    std::vector<std::pair<Key, TriggerEvent>> owed_;
};

}  // namespace engine
