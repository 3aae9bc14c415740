/*
 * Finds cheapest grid paths with A*, using integer costs and two containers for waiting nodes.
 * Search picks the costs, seeds the start node and then expands nodes one by one, passing each
 * usable neighbour through relax and, when it is new, offer. Every heap move also updates the
 * node's stored heap position, so a cheaper route can move its entry in place. Buffers are shared
 * between searches, and the stamp tells current node states from stale ones.
 */
#include "engine/nav/GridAStar.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Smaller keys come first: lower f, then larger g because g is stored inverted. With f 10 for
// both, g 7 sorts before g 3.
constexpr std::uint64_t Key(std::uint32_t f, std::uint32_t g) {
    return (std::uint64_t(f) << 32) | std::uint64_t(0xFFFFFFFFu - g);
}

}  // namespace

void GridAStar::ChooseCosts(std::size_t budget) {
    // Convergents of sqrt(2), best first: the cost of any path must stay below 2^32.
    static constexpr std::array<std::array<std::uint32_t, 2>, 4> kCosts{
        {{2378, 3363}, {408, 577}, {70, 99}, {12, 17}}};
    // A 1000 x 1000 grid has a budget of 1,002,000; times 3363 that is about 3.37e9, below 2^32,
    // so the first pair is used. At 2000 x 1000 the product is about 6.7e9, and the second pair is
    // taken.
    for (const auto& c : kCosts) {
        if (std::uint64_t(budget) * c[1] < (std::uint64_t(1) << 32)) {
            orthogonal_ = c[0];
            diagonal_ = c[1];
            return;
        }
    }
    orthogonal_ = 12;
    diagonal_ = 17;
}

// Moves a hole upwards instead of swapping: larger parents slide down and the entry is written
// once, where it comes to rest.
void GridAStar::SiftUp(std::uint32_t pos, OpenEntry entry) {
    while (pos > 0) {
        const std::uint32_t parent = (pos - 1) >> 1;
        if (open_[parent].key <= entry.key) break;
        open_[pos] = open_[parent];
        states_[open_[pos].node].heapPos = pos;
        pos = parent;
    }
    open_[pos] = entry;
    states_[entry.node].heapPos = pos;
}

void GridAStar::Push(std::uint32_t node, std::uint64_t key) {
    open_.push_back({key, node});
    SiftUp(std::uint32_t(open_.size() - 1), {key, node});
}

// The new key must not exceed the old one, since the entry can only move towards the root.
void GridAStar::DecreaseKey(std::uint32_t pos, std::uint64_t key) {
    SiftUp(pos, {key, open_[pos].node});
}

// Needs a non-empty heap. The last entry fills the gap at the root: smaller children move up until
// it fits. If nothing is left after the removal, the last entry was the top itself.
std::uint32_t GridAStar::PopMin() {
    const std::uint32_t top = open_[0].node;
    const OpenEntry last = open_.back();
    open_.pop_back();
    const std::uint32_t n = std::uint32_t(open_.size());
    if (n == 0) return top;
    std::uint32_t pos = 0;
    for (;;) {
        std::uint32_t child = 2 * pos + 1;
        if (child >= n) break;
        if (child + 1 < n && open_[child + 1].key < open_[child].key) ++child;
        if (open_[child].key >= last.key) break;
        open_[pos] = open_[child];
        states_[open_[pos].node].heapPos = pos;
        pos = child;
    }
    open_[pos] = last;
    states_[last.node].heapPos = pos;
    return top;
}

bool GridAStar::Search(const GridGraph& graph, NodeIndex start, NodeIndex goal,
                       std::uint32_t tagMask, std::vector<NodeIndex>& out) {
    out.clear();
    expansions_ = 0;
    const NodeIndex count = graph.NodeCount();
    if (start < 0 || goal < 0 || start >= count || goal >= count) return false;
    ChooseCosts(std::size_t(count) + std::size_t(graph.Width()) + std::size_t(graph.Depth()));

    // One table lookup per neighbour answers walkable-and-allowed.
    std::array<bool, 64> pass{};
    // Cell values index this table directly, so they must stay below 64: five tag bits plus the
    // walkable bit.
    for (std::uint32_t c = 0; c < pass.size(); ++c) {
        pass[c] =
            (c & GridGraph::kWalkableBit) != 0 && ((tagMask >> (c & GridGraph::kTagBits)) & 1u);
    }
    const std::uint8_t* cells = graph.Cells();
    const std::uint32_t s = graph.Padded(start);
    const std::uint32_t t = graph.Padded(goal);
    if (!pass[cells[s]] || !pass[cells[t]]) return false;

    // The table only grows; a smaller grid reuses its front part, where the stamps mark old
    // entries as stale.
    if (states_.size() < graph.PaddedCount()) {
        states_.assign(graph.PaddedCount(), NodeState{0, 0, 0, 0});
        stamp_ = 0;
    }
    // After a wrap, old stamps could match new ones, so all are cleared and 0 again means never
    // visited.
    if (++stamp_ == 0) {
        for (NodeState& st : states_) st.stamp = 0;
        stamp_ = 1;
    }
    open_.clear();
    stack_.clear();

    const std::uint32_t stride = std::uint32_t(graph.Stride());
    const int gx = int(t % stride);
    const int gy = int(t / stride);
    const std::uint32_t O = orthogonal_;
    const std::uint32_t D = diagonal_;
    // With dx 5 and dy 3 this gives three diagonal steps and two orthogonal ones.
    auto heuristic = [&](int x, int y) -> std::uint32_t {
        const std::uint32_t dx = std::uint32_t(std::abs(x - gx));
        const std::uint32_t dy = std::uint32_t(std::abs(y - gy));
        const std::uint32_t lo = std::min(dx, dy);
        return O * (dx + dy - 2 * lo) + D * lo;
    };
    const std::uint32_t stamp = stamp_;
    NodeState* st = states_.data();
    std::uint32_t currentF = 0;
    auto offer = [&](std::uint32_t q, std::uint64_t key) __attribute__((always_inline)) {
        if (std::uint32_t(key >> 32) == currentF) {
            stack_.push_back(q);
            st[q].heapPos = kOnStack;
        } else {
            Push(q, key);
        }
    };
    auto relax = [&](std::uint32_t q, int qx, int qy, std::uint32_t g, std::uint32_t from)
        __attribute__((always_inline)) {
        NodeState& n = st[q];
        // A different stamp means the node is new to this search, whatever its other fields hold.
        // Closed nodes are left alone below, because the consistent heuristic makes their g final.
        if (n.stamp != stamp) {
            n.g = g;
            n.stamp = stamp;
            n.parent = from;
            offer(q, Key(g + heuristic(qx, qy), g));
        } else if (n.heapPos != kClosed && g < n.g) {
            n.g = g;
            n.parent = from;
            const std::uint64_t key = Key(g + heuristic(qx, qy), g);
            // A node on the stack already has the least f there is, so it never improves.
            if (n.heapPos != kOnStack) DecreaseKey(n.heapPos, key);
        }
    };

    st[s].g = 0;
    st[s].stamp = stamp;
    st[s].parent = s;
    // With currentF set to the start's own f, offer puts the start on the stack and the heap
    // begins empty.
    currentF = heuristic(int(s % stride), int(s / stride));
    offer(s, Key(currentF, 0));
    const bool cut = graph.Settings().cutCorners;

    for (;;) {
        std::uint32_t p;
        // Stacked nodes all have f equal to currentF, so they must be used up before the heap is
        // allowed to raise it.
        if (!stack_.empty()) {
            p = stack_.back();
            stack_.pop_back();
        } else if (!open_.empty()) {
            currentF = std::uint32_t(open_[0].key >> 32);
            p = PopMin();
        } else {
            break;
        }
        st[p].heapPos = kClosed;
        ++expansions_;
        if (p == t) {
            // The parent walk stops before the start, which is added by hand. When start and goal
            // are the same node, the path is that single node.
            for (std::uint32_t q = t; q != s; q = st[q].parent) out.push_back(graph.FromPadded(q));
            out.push_back(start);
            std::reverse(out.begin(), out.end());
            return true;
        }
        const std::uint32_t gp = st[p].g;
        const int px = int(p % stride);
        const int py = int(p / stride);
        const bool e = pass[cells[p + 1]];
        const bool w = pass[cells[p - 1]];
        const bool n = pass[cells[p + stride]];
        const bool so = pass[cells[p - stride]];
        if (e) relax(p + 1, px + 1, py, gp + O, p);
        if (w) relax(p - 1, px - 1, py, gp + O, p);
        if (n) relax(p + stride, px, py + 1, gp + O, p);
        if (so) relax(p - stride, px, py - 1, gp + O, p);
        const std::uint32_t gd = gp + D;
        // Under either setting, a diagonal between two blocked side cells is refused.
        if ((cut ? (n || e) : (n && e)) && pass[cells[p + stride + 1]]) {
            relax(p + stride + 1, px + 1, py + 1, gd, p);
        }
        if ((cut ? (n || w) : (n && w)) && pass[cells[p + stride - 1]]) {
            relax(p + stride - 1, px - 1, py + 1, gd, p);
        }
        if ((cut ? (so || e) : (so && e)) && pass[cells[p - stride + 1]]) {
            relax(p - stride + 1, px + 1, py - 1, gd, p);
        }
        if ((cut ? (so || w) : (so && w)) && pass[cells[p - stride - 1]]) {
            relax(p - stride - 1, px - 1, py - 1, gd, p);
        }
    }
    return false;
}

}  // namespace engine
