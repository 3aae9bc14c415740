#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/AreaLabeler.h"

namespace engine {
namespace {

constexpr std::uint8_t kWalk = 0x20;

// A padded grid of cells as GridGraph lays it out: one unwalkable cell of border all round.
struct Cells {
    int width;
    int depth;
    std::vector<std::uint8_t> cells;

    Cells(int w, int d) : width(w), depth(d), cells(std::size_t(w + 2) * std::size_t(d + 2), 0) {}
    int Stride() const { return width + 2; }
    std::uint8_t& At(int x, int y) { return cells[std::size_t(y + 1) * Stride() + x + 1]; }
};

// Independent reference: flood fill from each unlabelled walkable cell in row-major order, which
// numbers the areas by their first cell.
std::vector<std::uint32_t> FloodFill(Cells& c, int& count) {
    std::vector<std::uint32_t> areas(c.cells.size(), 0);
    count = 0;
    std::vector<int> stack;
    const int stride = c.Stride();
    for (int y = 0; y < c.depth; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const int start = (y + 1) * stride + x + 1;
            if ((c.cells[std::size_t(start)] & kWalk) == 0 || areas[std::size_t(start)] != 0) {
                continue;
            }
            ++count;
            areas[std::size_t(start)] = std::uint32_t(count);
            stack.push_back(start);
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                for (int q : {p - 1, p + 1, p - stride, p + stride}) {
                    if ((c.cells[std::size_t(q)] & kWalk) != 0 && areas[std::size_t(q)] == 0) {
                        areas[std::size_t(q)] = std::uint32_t(count);
                        stack.push_back(q);
                    }
                }
            }
        }
    }
    return areas;
}

// Cells outside the walkable bit (tags) must not matter.
std::uint8_t RandomCell(std::mt19937& rng, int blockedPercent) {
    const std::uint8_t tag = std::uint8_t(rng() % 32);
    return int(rng() % 100) < blockedPercent ? tag : std::uint8_t(kWalk | tag);
}

TEST(AreaLabelerTest, RelabellingChangedRowsGivesTheFullLabelling) {
    struct Shape {
        int width;
        int depth;
    };
    // Widths around the 8-cell and 64-bit word boundaries; single rows and columns.
    const Shape shapes[] = {{1, 1},  {1, 40}, {40, 1}, {7, 9},   {8, 8},
                            {63, 5}, {64, 6}, {65, 7}, {130, 37}};
    std::mt19937 rng(11);
    for (const Shape& shape : shapes) {
        Cells c(shape.width, shape.depth);
        // Close to the percolation threshold, so edits split and join areas all the time.
        for (int y = 0; y < c.depth; ++y) {
            for (int x = 0; x < c.width; ++x) c.At(x, y) = RandomCell(rng, 40);
        }
        AreaLabeler incremental;
        std::vector<std::uint32_t> areas(c.cells.size(), 7);  // garbage, border included
        incremental.Label(c.cells.data(), areas.data(), c.width, c.depth, c.Stride(), kWalk);

        for (int step = 0; step < 300; ++step) {
            const int x0 = int(rng() % std::uint32_t(c.width));
            const int y0 = int(rng() % std::uint32_t(c.depth));
            const int x1 = std::min(c.width - 1, x0 + int(rng() % 20));
            const int y1 = std::min(c.depth - 1, y0 + int(rng() % 12));
            const int kind = int(rng() % 4);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    switch (kind) {
                        case 0:  // fresh noise
                            c.At(x, y) = RandomCell(rng, 40);
                            break;
                        case 1:  // cleared
                            c.At(x, y) = kWalk;
                            break;
                        case 2:  // blocked
                            c.At(x, y) = 0;
                            break;
                        default:  // a wall along the box's first column, the rest open
                            c.At(x, y) = x == x0 ? 0 : kWalk;
                            break;
                    }
                }
            }
            // Sometimes the changed rows are given with slack past the grid's edges.
            const int slack = step % 5 == 0 ? 3 : 0;
            const int count = incremental.Relabel(c.cells.data(), areas.data(), c.width, c.depth,
                                                  c.Stride(), kWalk, y0 - slack, y1 + slack);

            int expectedCount = 0;
            const std::vector<std::uint32_t> expected = FloodFill(c, expectedCount);
            const std::string where = std::to_string(c.width) + "x" + std::to_string(c.depth) +
                                      " step " + std::to_string(step);
            ASSERT_EQ(count, expectedCount) << where;
            ASSERT_EQ(areas, expected) << where;

            AreaLabeler fresh;
            std::vector<std::uint32_t> full(c.cells.size(), 0);
            ASSERT_EQ(fresh.Label(c.cells.data(), full.data(), c.width, c.depth, c.Stride(), kWalk),
                      expectedCount)
                << where;
            ASSERT_EQ(full, expected) << where;
        }
    }
}

TEST(AreaLabelerTest, RelabelFallsBackToAFullLabelling) {
    Cells c(12, 6);
    for (int y = 0; y < c.depth; ++y) {
        for (int x = 0; x < c.width; ++x) c.At(x, y) = x == 5 ? 0 : kWalk;  // two halves
    }
    int expectedCount = 0;
    const std::vector<std::uint32_t> expected = FloodFill(c, expectedCount);
    ASSERT_EQ(expectedCount, 2);

    // Nothing labelled yet: the rows given are not enough, everything is read.
    AreaLabeler labeler;
    std::vector<std::uint32_t> areas(c.cells.size(), 9);
    EXPECT_EQ(
        labeler.Relabel(c.cells.data(), areas.data(), c.width, c.depth, c.Stride(), kWalk, 2, 2),
        2);
    EXPECT_EQ(areas, expected);

    // Another layout than the one labelled last: the same.
    Cells wide(14, 6);
    for (int y = 0; y < wide.depth; ++y) {
        for (int x = 0; x < wide.width; ++x) wide.At(x, y) = kWalk;
    }
    std::vector<std::uint32_t> wideAreas(wide.cells.size(), 9);
    EXPECT_EQ(labeler.Relabel(wide.cells.data(), wideAreas.data(), wide.width, wide.depth,
                              wide.Stride(), kWalk, 0, 0),
              1);
    int wideCount = 0;
    EXPECT_EQ(wideAreas, FloodFill(wide, wideCount));

    // No rows changed: nothing to do.
    EXPECT_EQ(labeler.Relabel(wide.cells.data(), wideAreas.data(), wide.width, wide.depth,
                              wide.Stride(), kWalk, 4, 3),
              1);
}

}  // namespace
}  // namespace engine
