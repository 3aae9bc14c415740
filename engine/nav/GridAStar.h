#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/nav/GridGraph.h"

namespace engine {

// A* over a GridGraph with the octile heuristic. Costs are integers: an orthogonal step costs
// OrthogonalCost() and a diagonal DiagonalCost(), a close rational of sqrt(2) chosen so the
// largest path still fits 32 bits (relative error below 1e-7 up to a million nodes). Exact
// integer arithmetic keeps the search deterministic. With a consistent heuristic the popped f
// never falls, so successors whose f equals the current minimum go on a plain stack (last in,
// first out, which favours depth) instead of the binary heap; on open ground that is most of
// them. Buffers live across queries and a generation stamp replaces clearing. One instance per
// thread.
class GridAStar {
  public:
    struct NodeState {
        std::uint32_t g;
        std::uint32_t stamp;    // search generation that wrote this entry
        std::uint32_t heapPos;  // position in the open list, kClosed once expanded
        std::uint32_t parent;   // padded index
    };
    static constexpr std::uint32_t kClosed = 0xFFFFFFFFu;
    static constexpr std::uint32_t kOnStack = 0xFFFFFFFEu;  // waiting on the equal-f stack
    static constexpr std::size_t kStateBytesPerNode = sizeof(NodeState);

    // Finds a cheapest path from `start` to `goal` over nodes traversable with `tagMask`;
    // `out` gets the nodes from start to goal. False (and `out` empty) when there is none.
    bool Search(const GridGraph& graph, NodeIndex start, NodeIndex goal, std::uint32_t tagMask,
                std::vector<NodeIndex>& out);

    std::uint32_t LastExpansions() const { return expansions_; }
    std::uint32_t OrthogonalCost() const { return orthogonal_; }
    std::uint32_t DiagonalCost() const { return diagonal_; }

  private:
    struct OpenEntry {
        std::uint64_t key;  // f in the high half, inverted g in the low half (deeper first)
        std::uint32_t node;
    };

    void ChooseCosts(std::size_t nodes);
    void Push(std::uint32_t node, std::uint64_t key);
    void DecreaseKey(std::uint32_t pos, std::uint64_t key);
    std::uint32_t PopMin();
    void SiftUp(std::uint32_t pos, OpenEntry entry);

    std::vector<NodeState> states_;
    std::vector<OpenEntry> open_;
    std::vector<std::uint32_t> stack_;
    std::uint32_t stamp_ = 0;
    std::uint32_t expansions_ = 0;
    std::uint32_t orthogonal_ = 1;
    std::uint32_t diagonal_ = 1;
};

}  // namespace engine
