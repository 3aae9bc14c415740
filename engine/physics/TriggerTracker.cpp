/*
 * Turns the overlaps of each step into enter, stay and exit events by comparing two sorted pair
 * lists. Leave moves a collider's pairs from pairs_ to owed_ as pending exits; Advance sends those
 * out first, while Forget hands them over early for one collider.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace engine {

std::vector<TriggerEvent> TriggerTracker::Advance(const std::vector<Overlap>& now) {
    std::vector<std::pair<Key, Pair>> fresh;
    fresh.reserve(now.size());
    for (const Overlap& o : now) {
        // The lower instance id goes first, so (7, 3) and (3, 7) become the same pair and count
        // once.
        Collider2D* first = o.a->instanceId() < o.b->instanceId() ? o.a : o.b;
        Collider2D* second = first == o.a ? o.b : o.a;
        fresh.push_back({KeyOf(first->instanceId(), second->instanceId()), Pair{first, second}});
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first. The merge below
    // and the binary search in Overlapping need this order too.
    std::sort(fresh.begin(), fresh.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    fresh.erase(std::unique(fresh.begin(), fresh.end(),
                            [](const auto& x, const auto& y) { return x.first == y.first; }),
                fresh.end());

    std::vector<TriggerEvent> events;
    for (auto& [key, e] : owed_) events.push_back(std::move(e));
    owed_.clear();

    std::vector<TriggerEvent> enters;
    std::vector<TriggerEvent> stays;
    auto old = pairs_.begin();
    auto cur = fresh.begin();
    // Walks both sorted lists together. With old (1,2), (1,4) and new (1,4), (2,3), pair (1,2)
    // exits, (1,4) stays and (2,3) enters.
    while (old != pairs_.end() || cur != fresh.end()) {
        if (cur == fresh.end() || (old != pairs_.end() && old->first < cur->first)) {
            events.push_back({TriggerPhase::Exit, old->second.a, old->second.b});
            ++old;
        } else if (old == pairs_.end() || cur->first < old->first) {
            enters.push_back({TriggerPhase::Enter, cur->second.a, cur->second.b});
            ++cur;
        } else {
            stays.push_back({TriggerPhase::Stay, cur->second.a, cur->second.b});
            ++old;
            ++cur;
        }
    }
    pairs_.swap(fresh);

    events.insert(events.end(), enters.begin(), enters.end());
    events.insert(events.end(), stays.begin(), stays.end());
    return events;
}

// Exits are recorded before the erase, while the pairs still exist. remove_if keeps the remaining
// pairs in order, so pairs_ stays sorted.
void TriggerTracker::Leave(std::uint64_t id) {
    auto ends = [id](const auto& p) { return p.first.first == id || p.first.second == id; };
    for (const auto& p : pairs_) {
        if (ends(p)) owed_.push_back({p.first, {TriggerPhase::Exit, p.second.a, p.second.b}});
    }
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), ends), pairs_.end());
}

std::vector<TriggerEvent> TriggerTracker::Forget(std::uint64_t id) {
    // Turns pairs that are still live into owed exits, so the code below covers both those and
    // exits from an earlier Leave.
    Leave(id);
    std::vector<TriggerEvent> out;
    // Exits of other colliders move to the front in their old order and stay owed. The rest are
    // handed out and erased, so Advance cannot send them again.
    auto keep = std::stable_partition(owed_.begin(), owed_.end(), [id](const auto& o) {
        return o.first.first != id && o.first.second != id;
    });
    for (auto it = keep; it != owed_.end(); ++it) out.push_back(std::move(it->second));
    owed_.erase(keep, owed_.end());
    return out;
}

bool TriggerTracker::Overlapping(std::uint64_t a, std::uint64_t b) const {
    const Key key = KeyOf(a, b);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const auto& p, const Key& k) { return p.first < k; });
    return it != pairs_.end() && it->first == key;
}

void TriggerTracker::Clear() {
    pairs_.clear();
    owed_.clear();
}

}  // namespace engine
