/*
 * Searches the puzzle's states forwards from the start, then judges them backwards from the
 * endings. The forward pass gives each new state an id, its position in `states`, and records the
 * transitions as edges; parent, parentMove and live are indexed by the same id. The backward pass
 * marks as live the states from which an ending can be reached. Dead ends are edges from a live
 * state to one that is not, and items or padlocks count as used through edges between live states.
 */
#include "game/solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

#include "game/solver/SolverRules.h"

namespace game {

namespace {

struct SearchEdge {
    std::int32_t from;
    std::int32_t to;
    std::int32_t move;  // index into the move table
};

// Kept once per distinct text, so that edges carry just a number.
struct SearchMove {
    std::string text;
    std::vector<int> items;
    std::vector<int> padlocks;
};

}  // namespace

SolverResult Solver::Run(size_t maxStates) const {
    const auto started = std::chrono::steady_clock::now();
    SolverRules rules(m_);
    SolverResult r;

    std::vector<std::string> states;
    std::unordered_map<std::string, std::int32_t> index;
    std::vector<std::int32_t> parent, parentMove;
    std::vector<SearchEdge> edges;
    std::vector<SearchMove> moveTable;
    std::map<std::string, std::int32_t> moveIndex;
    // Moves with equal text share one entry, and the items and padlocks of the first one are kept,
    // so the text has to tell apart moves that use different things.
    auto moveId = [&](const SolverRules::Move& mv) {
        auto [it, fresh] = moveIndex.emplace(mv.text, static_cast<std::int32_t>(moveTable.size()));
        if (fresh) moveTable.push_back({mv.text, mv.items, mv.padlocks});
        return it->second;
    };

    std::string firstSteps;
    SolverRules::Used firstUsed;
    const SolverState first = rules.Initial(&firstSteps, &firstUsed);
    states.push_back(first.Encode());
    index.emplace(states.back(), 0);
    // The start has no parent; pathTo stops at id 0 and so does not look the -1 up.
    parent.push_back(-1);
    parentMove.push_back(-1);

    std::vector<std::int32_t> keyFirst(m_.keys.size(), -1), worldFirst(m_.worlds.size(), -1);
    std::vector<std::int32_t> endings;
    SolverState s = rules.Empty();
    // The vector doubles as the queue: new states are appended while `at` walks on. Ids therefore
    // never fall as the distance from the start grows, and the first ending found is one of the
    // nearest.
    for (size_t at = 0; at < states.size(); ++at) {
        s.Decode(states[at]);
        const auto id = static_cast<std::int32_t>(at);
        for (size_t k = 0; k < m_.keys.size(); ++k)
            if (keyFirst[k] < 0 && s.keyState[k] == SolverState::kKeyTaken) keyFirst[k] = id;
        for (size_t w = 0; w < m_.worlds.size(); ++w)
            if (worldFirst[w] < 0 && rules.WorldOpen(s, static_cast<int>(w))) worldFirst[w] = id;
        // An ending is not expanded, so it has no outgoing edges.
        if (rules.IsEnding(s)) {
            endings.push_back(id);
            continue;
        }
        for (auto& mv : rules.Moves(s)) {
            std::string code = mv.next.Encode();
            auto it = index.find(code);
            std::int32_t to;
            if (it == index.end()) {
                // At the limit a move to a new state is dropped without an edge, while moves to
                // known states are still recorded.
                if (states.size() >= maxStates) {
                    r.complete = false;
                    continue;
                }
                to = static_cast<std::int32_t>(states.size());
                // The index copies the code first, because the next line moves it away.
                index.emplace(code, to);
                states.push_back(std::move(code));
                parent.push_back(id);
                parentMove.push_back(moveId(mv));
            } else {
                to = it->second;
            }
            edges.push_back({id, to, moveId(mv)});
        }
    }
    r.states = states.size();
    r.transitions = edges.size();
    r.endingReached = !endings.empty();

    // Walks from the state back to the start, so the steps come out last first. The opening steps
    // are pushed at the end and the reversal brings them to the front: for 0 -> 3 -> 7 the result
    // is the opening, the step to 3, the step to 7.
    auto pathTo = [&](std::int32_t id) {
        std::vector<std::string> p;
        for (; id > 0; id = parent[static_cast<size_t>(id)])
            p.push_back(moveTable[static_cast<size_t>(parentMove[static_cast<size_t>(id)])].text);
        if (!firstSteps.empty()) p.push_back("(from the start) " + firstSteps);
        std::reverse(p.begin(), p.end());
        return p;
    };
    if (!endings.empty()) r.solution = pathTo(endings.front());

    // States the ending can still be reached from: backwards from every ending.
    std::vector<std::vector<std::int32_t>> into(states.size());
    // Lists the incoming edges of each state, which spares the backward pass a scan of all edges
    // per state.
    for (size_t e = 0; e < edges.size(); ++e)
        into[static_cast<size_t>(edges[e].to)].push_back(static_cast<std::int32_t>(e));
    std::vector<bool> live(states.size(), false);
    std::vector<std::int32_t> queue = endings;
    for (auto id : endings) live[static_cast<size_t>(id)] = true;
    while (!queue.empty()) {
        // Taken from the back, since the order makes no difference to which states get marked.
        // Marking a state before it is pushed keeps it from being queued twice, even in a cycle.
        const auto id = queue.back();
        queue.pop_back();
        for (auto e : into[static_cast<size_t>(id)]) {
            const auto from = edges[static_cast<size_t>(e)].from;
            if (!live[static_cast<size_t>(from)]) {
                live[static_cast<size_t>(from)] = true;
                queue.push_back(from);
            }
        }
    }

    // After a search cut short, an entry here means not reached within the limit.
    for (size_t k = 0; k < m_.keys.size(); ++k)
        if (keyFirst[k] < 0) r.unreachable.push_back({"key " + m_.keys[k].name, {}});
    std::vector<bool> booked(m_.worlds.size(), false);
    for (const auto& b : m_.books)
        if (b.world >= 0 && b.world < static_cast<int>(booked.size()))
            booked[static_cast<size_t>(b.world)] = true;
    // A world that no book points to is not reported.
    for (size_t w = 0; w < m_.worlds.size(); ++w)
        if (booked[w] && worldFirst[w] < 0)
            r.unreachable.push_back({"world " + m_.worlds[w].name, {}});

    // A dead end is reported by the step that leads into it from a state that could still
    // finish, once per step, shortest first (states are in breadth-first order). With the
    // search cut short nothing is known to be lost.
    if (r.complete && r.endingReached) {
        std::set<std::int32_t> seenMoves;
        std::vector<const SearchEdge*> fatal;
        for (const SearchEdge& e : edges)
            if (live[static_cast<size_t>(e.from)] && !live[static_cast<size_t>(e.to)])
                fatal.push_back(&e);
        // A lower target id is never farther from the start; the stable sort keeps edges into the
        // same state in the order they were found.
        std::stable_sort(fatal.begin(), fatal.end(),
                         [](const SearchEdge* a, const SearchEdge* b) { return a->to < b->to; });
        for (const SearchEdge* e : fatal) {
            // The same step can be fatal from many states; the first in sorted order stands for
            // them all.
            if (!seenMoves.insert(e->move).second) continue;
            if (r.deadEnds.size() >= kMaxDeadEnds) break;
            // The path goes through e->from and adds this step, because the parent stored for
            // e->to may be a different state.
            auto p = pathTo(e->from);
            p.push_back(moveTable[static_cast<size_t>(e->move)].text);
            r.deadEnds.push_back({"after \"" + moveTable[static_cast<size_t>(e->move)].text +
                                      "\" the ending cannot be reached",
                                  std::move(p)});
        }
    }

    // What the steps between states that can still finish use.
    std::vector<bool> itemUsed(m_.items.size(), false), padlockUsed(m_.padlocks.size(), false);
    // The opening steps happen before state 0 and have no edge, so what they use is added by hand.
    for (int i : firstUsed.items) itemUsed[static_cast<size_t>(i)] = true;
    for (int p : firstUsed.padlocks) padlockUsed[static_cast<size_t>(p)] = true;
    for (const SearchEdge& e : edges) {
        // A step that leads back to its own state achieves nothing and does not count as use.
        if (!live[static_cast<size_t>(e.from)] || !live[static_cast<size_t>(e.to)] ||
            e.from == e.to)
            continue;
        const SearchMove& mv = moveTable[static_cast<size_t>(e.move)];
        for (int i : mv.items) itemUsed[static_cast<size_t>(i)] = true;
        for (int p : mv.padlocks) padlockUsed[static_cast<size_t>(p)] = true;
    }
    // Padlocks opened by what a used one does (the NPC it sends), and the second character's
    // gaps once she can be played, are used too.
    bool lunessaPlayed = false;
    for (size_t id = 0; id < states.size() && !lunessaPlayed; ++id) {
        if (!live[id]) continue;
        s.Decode(states[id]);
        lunessaPlayed = s.lunessa != 0;
    }
    for (size_t p = 0; p < m_.padlocks.size(); ++p) {
        if (m_.padlocks[p].lunessa && lunessaPlayed) padlockUsed[p] = true;
        if (!padlockUsed[p]) continue;
        for (int q : m_.padlocks[p].effects.opens) padlockUsed[static_cast<size_t>(q)] = true;
    }
    // When no ending was reached no state is live, so whatever the opening steps did not account
    // for is listed.
    for (size_t i = 0; i < m_.items.size(); ++i)
        if (!itemUsed[i]) r.unusedItems.push_back(m_.items[i].name);
    for (size_t p = 0; p < m_.padlocks.size(); ++p)
        if (!padlockUsed[p]) r.unusedPadlocks.push_back(m_.padlocks[p].name);

    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
}

}  // namespace game
