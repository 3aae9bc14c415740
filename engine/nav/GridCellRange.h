#pragma once

namespace engine {

// Inclusive range of node coordinates; empty when x0 > x1 or y0 > y1.
struct GridCellRange {
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;

    constexpr bool Empty() const { return x0 > x1 || y0 > y1; }
    constexpr int Count() const { return Empty() ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
    constexpr bool operator==(const GridCellRange&) const = default;
};

}  // namespace engine
