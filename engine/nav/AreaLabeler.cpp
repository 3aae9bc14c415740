#include "engine/nav/AreaLabeler.h"

#include <algorithm>

namespace engine {

std::uint32_t AreaLabeler::Find(std::uint32_t a) {
    while (parent_[a] != a) {
        parent_[a] = parent_[parent_[a]];
        a = parent_[a];
    }
    return a;
}

void AreaLabeler::Join(std::uint32_t a, std::uint32_t b) {
    a = Find(a);
    b = Find(b);
    // The smaller label stays root, so roots are the runs met first in row-major order.
    if (a < b) {
        parent_[b] = a;
    } else if (b < a) {
        parent_[a] = b;
    }
}

int AreaLabeler::Label(const std::uint8_t* cells, std::uint32_t* areas, int width, int depth,
                       int stride, std::uint8_t walkableBit) {
    runs_.clear();
    parent_.clear();
    rowBegin_.assign(std::size_t(depth) + 1, 0);

    for (int y = 0; y < depth; ++y) {
        const std::uint8_t* row = cells + std::size_t(y + 1) * std::size_t(stride) + 1;
        const std::uint32_t begin = std::uint32_t(runs_.size());
        rowBegin_[std::size_t(y)] = begin;
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & walkableBit) == 0) ++x;
            if (x >= width) break;
            const int x0 = x;
            while (x < width && (row[x] & walkableBit) != 0) ++x;
            const std::uint32_t label = std::uint32_t(parent_.size());
            parent_.push_back(label);
            runs_.push_back({x0, x - 1, label});
        }
        if (y == 0) continue;
        // Runs of neighbouring rows touch when their column ranges overlap.
        std::size_t i = rowBegin_[std::size_t(y - 1)];
        const std::size_t iEnd = begin;
        std::size_t j = begin;
        const std::size_t jEnd = runs_.size();
        while (i < iEnd && j < jEnd) {
            const Run& up = runs_[i];
            const Run& cur = runs_[j];
            if (up.x1 < cur.x0) {
                ++i;
            } else if (cur.x1 < up.x0) {
                ++j;
            } else {
                Join(up.label, cur.label);
                if (up.x1 < cur.x1) {
                    ++i;
                } else {
                    ++j;
                }
            }
        }
    }
    rowBegin_[std::size_t(depth)] = std::uint32_t(runs_.size());

    // Compact ids in order of first appearance: a root is the smallest label of its set.
    int count = 0;
    ids_.resize(parent_.size());
    for (std::uint32_t l = 0; l < ids_.size(); ++l) {
        const std::uint32_t root = Find(l);
        ids_[l] = root == l ? std::uint32_t(++count) : ids_[root];
    }

    std::uint32_t* out = areas;
    std::fill(out, out + std::size_t(stride) * std::size_t(depth + 2), 0u);
    for (int y = 0; y < depth; ++y) {
        std::uint32_t* row = areas + std::size_t(y + 1) * std::size_t(stride) + 1;
        for (std::uint32_t r = rowBegin_[std::size_t(y)]; r < rowBegin_[std::size_t(y) + 1]; ++r) {
            const Run& run = runs_[r];
            std::fill(row + run.x0, row + run.x1 + 1, ids_[run.label]);
        }
    }
    return count;
}

}  // namespace engine
