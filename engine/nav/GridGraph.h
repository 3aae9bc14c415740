#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/nav/AreaLabeler.h"
#include "engine/nav/GridCellRange.h"
#include "engine/nav/GridGraphSettings.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavRect.h"
#include "engine/nav/ObstacleSource.h"

namespace engine {

// Dense node index: y * width + x.
using NodeIndex = std::int32_t;
inline constexpr NodeIndex kNoNode = -1;
inline constexpr std::uint32_t kAllTags = 0xFFFFFFFFu;

// An 8-connected grid of square nodes on the x/y plane. Each node has a walkable flag, a tag
// (0..31) and a connected-area id (0 for unwalkable nodes). Cells are stored with a one-node
// unwalkable border so the search never needs bounds checks; Cells()/Stride() expose that layout.
class GridGraph {
  public:
    static constexpr std::uint8_t kWalkableBit = 0x20;
    static constexpr std::uint8_t kTagBits = 0x1F;
    // Integer step costs need nodes * diagonal cost to fit 32 bits.
    static constexpr std::int64_t kMaxNodes = 40'000'000;

    explicit GridGraph(const GridGraphSettings& settings);

    const GridGraphSettings& Settings() const { return settings_; }
    int Width() const { return settings_.width; }
    int Depth() const { return settings_.depth; }
    int NodeCount() const { return settings_.width * settings_.depth; }
    float NodeSize() const { return settings_.nodeSize; }
    NavRect Bounds() const;
    // Radius of each node's collision disc in world units (0 for point collision).
    float CollisionRadius() const;
    // Bumped by every scan, update or edit.
    std::uint64_t Version() const { return version_; }

    NodeIndex Index(int x, int y) const { return y * settings_.width + x; }
    int NodeX(NodeIndex n) const { return n % settings_.width; }
    int NodeY(NodeIndex n) const { return n / settings_.width; }
    bool InGrid(int x, int y) const {
        return x >= 0 && y >= 0 && x < settings_.width && y < settings_.depth;
    }
    Vector2 NodePosition(NodeIndex n) const;
    // World x of the centre of column x (and y of row y).
    double ColumnCentre(int x) const { return originX_ + (x + 0.5) * double(settings_.nodeSize); }
    double RowCentre(int y) const { return originY_ + (y + 0.5) * double(settings_.nodeSize); }
    double OriginX() const { return originX_; }
    double OriginY() const { return originY_; }

    bool IsWalkable(NodeIndex n) const { return (cells_[Padded(n)] & kWalkableBit) != 0; }
    std::uint8_t Tag(NodeIndex n) const { return cells_[Padded(n)] & kTagBits; }
    std::uint32_t Area(NodeIndex n) const { return areas_[Padded(n)]; }
    int AreaCount() const { return areaCount_; }
    // Walkable and, with the tag mask, allowed.
    bool IsTraversable(NodeIndex n, std::uint32_t tagMask) const {
        const std::uint8_t c = cells_[Padded(n)];
        return (c & kWalkableBit) != 0 && ((tagMask >> (c & kTagBits)) & 1u) != 0;
    }

    // The node whose cell holds `p`, clamped onto the grid.
    NodeIndex CellAt(Vector2 p) const;
    // Nearest traversable node to `p` by distance to node centres (ties: lower index); kNoNode
    // when there is none.
    NodeIndex NearestWalkable(Vector2 p, std::uint32_t tagMask = kAllTags) const;
    // Both walkable and in one connected area. Constant time.
    bool IsPathPossible(NodeIndex a, NodeIndex b) const;

    // Direct edits (map loading, tests); call RecomputeAreas() afterwards.
    void SetNode(int x, int y, bool walkable, std::uint8_t tag = 0);
    // Labels the areas of the whole grid.
    void RecomputeAreas();

    // Re-evaluates every node against the obstacles, then relabels the areas.
    void Scan(std::span<const NavObstacle> obstacles);
    void Scan(const ObstacleSource& source);
    // Re-evaluates the nodes whose collision shape can touch `box`, then relabels the areas (the
    // same ids a full relabel gives, reading only the rows of the box).
    // `obstacles` must hold at least every obstacle overlapping the box grown by the node radius.
    void UpdateBox(const NavRect& box, std::span<const NavObstacle> obstacles);
    void UpdateBox(const NavRect& box, const ObstacleSource& source);
    // Nodes an update of `box` re-evaluates.
    GridCellRange NodesTouching(const NavRect& box) const;
    // Nodes whose centres lie inside `rect` (closed), clipped to the grid.
    GridCellRange NodesWithCentreIn(const NavRect& rect) const;

    // Raw padded layout: cell of node (x, y) at (y + 1) * Stride() + x + 1.
    int Stride() const { return settings_.width + 2; }
    std::uint32_t Padded(NodeIndex n) const {
        return std::uint32_t((NodeY(n) + 1) * Stride() + NodeX(n) + 1);
    }
    std::uint32_t Padded(int x, int y) const { return std::uint32_t((y + 1) * Stride() + x + 1); }
    NodeIndex FromPadded(std::uint32_t p) const {
        return Index(int(p % std::uint32_t(Stride())) - 1, int(p / std::uint32_t(Stride())) - 1);
    }
    std::size_t PaddedCount() const { return cells_.size(); }
    const std::uint8_t* Cells() const { return cells_.data(); }
    // Writes through it count as direct edits: the next update relabels the whole grid.
    std::uint8_t* MutableCells() {
        cellsEdited_ = true;
        return cells_.data();
    }

    // Bytes held per node by the graph itself (cells and area ids, border included).
    double BytesPerNode() const;

  private:
    void Rasterize(const GridCellRange& range, std::span<const NavObstacle> obstacles);

    GridGraphSettings settings_;
    double originX_ = 0;
    double originY_ = 0;
    std::vector<std::uint8_t> cells_;
    std::vector<std::uint32_t> areas_;
    int areaCount_ = 0;
    std::uint64_t version_ = 0;
    // Cells written directly since the last labelling, possibly outside any updated box.
    bool cellsEdited_ = false;
    AreaLabeler labeler_;
    std::vector<NavObstacle> collected_;
};

}  // namespace engine
