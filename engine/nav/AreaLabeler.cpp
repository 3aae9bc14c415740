#include "engine/nav/AreaLabeler.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace engine {
namespace {

constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Bit i of the result is set when byte i of `v` (in memory order) has any bit of `bit` set.
inline std::uint64_t ByteMask(std::uint64_t v, std::uint8_t bit) {
    v &= kLowBits * bit;
    // High bit of every non-zero byte, moved to the bottom of its byte...
    v = ((((v & ~kHighBits) + ~kHighBits) | v) & kHighBits) >> 7;
    // ...then the eight of them gathered into the top byte (no two partial products collide).
    return (v * 0x0102040810204080ull) >> 56;
}

// Bit x of `words` set when cell x of the row is walkable; bits past `width` are clear.
void RowMask(const std::uint8_t* row, int width, std::uint8_t bit, std::uint64_t* words) {
    std::fill_n(words, std::size_t(width + 63) / 64, 0ull);
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 8 <= width; x += 8) {
            std::uint64_t v;
            std::memcpy(&v, row + x, sizeof v);
            words[x >> 6] |= ByteMask(v, bit) << (x & 63);
        }
    }
    for (; x < width; ++x) {
        if ((row[x] & bit) != 0) words[x >> 6] |= 1ull << (x & 63);
    }
}

// First x >= from whose bit equals `set`, or `width` when there is none.
inline int NextBit(const std::uint64_t* words, int from, int width, bool set) {
    const std::uint64_t flip = set ? 0 : ~0ull;
    int k = from >> 6;
    const int last = (width - 1) >> 6;
    std::uint64_t bits = (words[k] ^ flip) & (~0ull << (from & 63));
    while (bits == 0) {
        if (++k > last) return width;
        bits = words[k] ^ flip;
    }
    return std::min(width, k * 64 + std::countr_zero(bits));
}

// Union-find over run labels with path halving. A parent is never a larger label than its child.
inline std::uint32_t Find(std::uint32_t* parent, std::uint32_t a) {
    while (parent[a] != a) {
        parent[a] = parent[parent[a]];
        a = parent[a];
    }
    return a;
}

// The smaller label stays root, so roots are the runs met first in row-major order.
inline void Join(std::uint32_t* parent, std::uint32_t a, std::uint32_t b) {
    a = Find(parent, a);
    b = Find(parent, b);
    if (a < b) {
        parent[b] = a;
    } else if (b < a) {
        parent[a] = b;
    }
}

}  // namespace

void AreaLabeler::ReadRow(const std::uint8_t* cells, int y) {
    const std::uint8_t* row = cells + std::size_t(y + 1) * std::size_t(stride_) + 1;
    RowMask(row, width_, walkableBit_, mask_.data());
    int x = NextBit(mask_.data(), 0, width_, true);
    while (x < width_) {
        const int end = NextBit(mask_.data(), x, width_, false);
        runs_.push_back({x, end - 1, 0});
        if (end >= width_) break;
        x = NextBit(mask_.data(), end, width_, true);
    }
}

int AreaLabeler::Connect() {
    parent_.resize(runs_.size());
    std::iota(parent_.begin(), parent_.end(), 0u);
    std::uint32_t* parent = parent_.data();
    const Run* runs = runs_.data();
    for (int y = 1; y < depth_; ++y) {
        // Runs of neighbouring rows touch when their column ranges overlap.
        std::uint32_t i = rowBegin_[std::size_t(y - 1)];
        const std::uint32_t iEnd = rowBegin_[std::size_t(y)];
        std::uint32_t j = iEnd;
        const std::uint32_t jEnd = rowBegin_[std::size_t(y) + 1];
        // Until its first overlap, run j is alone in its set and just takes the root above.
        bool alone = true;
        while (i < iEnd && j < jEnd) {
            const Run& up = runs[i];
            const Run& cur = runs[j];
            if (up.x1 < cur.x0) {
                ++i;
            } else if (cur.x1 < up.x0) {
                ++j;
                alone = true;
            } else {
                if (alone) {
                    parent[j] = Find(parent, i);
                    alone = false;
                } else {
                    Join(parent, i, j);
                }
                if (up.x1 < cur.x1) {
                    ++i;
                } else {
                    ++j;
                    alone = true;
                }
            }
        }
    }

    // Compact ids in order of first appearance: a root is the smallest label of its set, and a
    // parent's id is known before its children's since parents are never larger labels.
    int count = 0;
    ids_.resize(parent_.size());
    for (std::uint32_t l = 0; l < ids_.size(); ++l) {
        ids_[l] = parent[l] == l ? std::uint32_t(++count) : ids_[parent[l]];
    }
    return count;
}

void AreaLabeler::WriteRow(std::uint32_t* areas, int y) {
    std::uint32_t* row = areas + std::size_t(y + 1) * std::size_t(stride_) + 1;
    std::fill(row, row + width_, 0u);
    for (std::uint32_t r = rowBegin_[std::size_t(y)]; r < rowBegin_[std::size_t(y) + 1]; ++r) {
        Run& run = runs_[r];
        run.area = ids_[r];
        std::fill(row + run.x0, row + run.x1 + 1, run.area);
    }
}

int AreaLabeler::Label(const std::uint8_t* cells, std::uint32_t* areas, int width, int depth,
                       int stride, std::uint8_t walkableBit) {
    width_ = width;
    depth_ = depth;
    stride_ = stride;
    walkableBit_ = walkableBit;
    mask_.resize(std::size_t(width + 63) / 64);
    runs_.clear();
    rowBegin_.assign(std::size_t(depth) + 1, 0);
    for (int y = 0; y < depth; ++y) {
        rowBegin_[std::size_t(y)] = std::uint32_t(runs_.size());
        ReadRow(cells, y);
    }
    rowBegin_[std::size_t(depth)] = std::uint32_t(runs_.size());
    count_ = Connect();

    std::fill(areas, areas + std::size_t(stride) * std::size_t(depth + 2), 0u);
    for (int y = 0; y < depth; ++y) WriteRow(areas, y);
    labelled_ = true;
    return count_;
}

int AreaLabeler::Relabel(const std::uint8_t* cells, std::uint32_t* areas, int width, int depth,
                         int stride, std::uint8_t walkableBit, int y0, int y1) {
    if (!labelled_ || width != width_ || depth != depth_ || stride != stride_ ||
        walkableBit != walkableBit_) {
        return Label(cells, areas, width, depth, stride, walkableBit);
    }
    y0 = std::max(y0, 0);
    y1 = std::min(y1, depth - 1);
    if (y0 > y1) return count_;

    // Read the changed rows again and splice them between the kept runs.
    const std::uint32_t oldBegin = rowBegin_[std::size_t(y0)];
    const std::uint32_t oldEnd = rowBegin_[std::size_t(y1) + 1];
    tail_.assign(runs_.begin() + oldEnd, runs_.end());
    runs_.resize(oldBegin);
    for (int y = y0; y <= y1; ++y) {
        rowBegin_[std::size_t(y)] = std::uint32_t(runs_.size());
        ReadRow(cells, y);
    }
    const std::uint32_t newEnd = std::uint32_t(runs_.size());
    runs_.insert(runs_.end(), tail_.begin(), tail_.end());
    for (std::size_t y = std::size_t(y1) + 1; y <= std::size_t(depth); ++y) {
        rowBegin_[y] = rowBegin_[y] - oldEnd + newEnd;
    }

    // Connectivity can change anywhere (a wall closing splits the whole grid), so the union runs
    // over every run; that is cheap next to touching every cell. Kept runs are written only where
    // their id changed.
    count_ = Connect();
    for (int y = 0; y < depth; ++y) {
        if (y >= y0 && y <= y1) {
            WriteRow(areas, y);
            continue;
        }
        std::uint32_t* row = areas + std::size_t(y + 1) * std::size_t(stride) + 1;
        for (std::uint32_t r = rowBegin_[std::size_t(y)]; r < rowBegin_[std::size_t(y) + 1]; ++r) {
            Run& run = runs_[r];
            if (run.area == ids_[r]) continue;
            run.area = ids_[r];
            std::fill(row + run.x0, row + run.x1 + 1, run.area);
        }
    }
    return count_;
}

}  // namespace engine
