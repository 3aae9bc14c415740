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
    // Set bits of m ^ (m << 1) are where walkable cells start and stop, alternately.
    bool inside = false;
    std::int32_t x0 = 0;
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < mask_.size(); ++k) {
        const std::uint64_t m = mask_[k];
        std::uint64_t edges = m ^ ((m << 1) | carry);
        carry = m >> 63;
        while (edges != 0) {
            const std::int32_t x = std::int32_t(k * 64) + std::countr_zero(edges);
            edges &= edges - 1;
            if (inside) {
                runs_.push_back({x0, x - 1, 0});
            } else {
                x0 = x;
            }
            inside = !inside;
        }
    }
    if (inside) runs_.push_back({x0, width_ - 1, 0});
}

void AreaLabeler::LinkRow(int y) {
    // Runs of neighbouring rows touch when their column ranges overlap.
    std::uint32_t i = rowBegin_[std::size_t(y - 1)];
    const std::uint32_t iEnd = rowBegin_[std::size_t(y)];
    std::uint32_t j = iEnd;
    const std::uint32_t jEnd = rowBegin_[std::size_t(y) + 1];
    while (i < iEnd && j < jEnd) {
        const Run& up = runs_[i];
        const Run& cur = runs_[j];
        if (up.x1 < cur.x0) {
            ++i;
        } else if (cur.x1 < up.x0) {
            ++j;
        } else {
            links_.push_back({i, j});
            if (up.x1 < cur.x1) {
                ++i;
            } else {
                ++j;
            }
        }
    }
}

int AreaLabeler::Connect() {
    parent_.resize(runs_.size());
    std::iota(parent_.begin(), parent_.end(), 0u);
    std::uint32_t* parent = parent_.data();
    // Links come sorted by their lower run, so at its first link a run is still alone in its set
    // and just takes the root above.
    std::uint32_t last = ~0u;
    for (const Link& link : links_) {
        if (link.down != last) {
            parent[link.down] = Find(parent, link.up);
            last = link.down;
        } else {
            Join(parent, link.up, link.down);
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
    // The whole padded row, border cells included, each cell written once.
    std::uint32_t* out = areas + std::size_t(y + 1) * std::size_t(stride_);
    std::uint32_t* row = out + 1;
    for (std::uint32_t r = rowBegin_[std::size_t(y)]; r < rowBegin_[std::size_t(y) + 1]; ++r) {
        Run& run = runs_[r];
        run.area = ids_[r];
        out = std::fill_n(out, row + run.x0 - out, 0u);
        out = std::fill_n(out, run.x1 - run.x0 + 1, run.area);
    }
    std::fill(out, areas + std::size_t(y + 2) * std::size_t(stride_), 0u);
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
    links_.clear();
    linkBegin_.assign(std::size_t(depth) + 1, 0);
    for (int y = 1; y < depth; ++y) {
        linkBegin_[std::size_t(y)] = std::uint32_t(links_.size());
        LinkRow(y);
    }
    linkBegin_[std::size_t(depth)] = std::uint32_t(links_.size());
    count_ = Connect();

    std::fill_n(areas, stride, 0u);
    for (int y = 0; y < depth; ++y) WriteRow(areas, y);
    std::fill_n(areas + std::size_t(depth + 1) * std::size_t(stride), stride, 0u);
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
    tailRuns_.assign(runs_.begin() + oldEnd, runs_.end());
    runs_.resize(oldBegin);
    for (int y = y0; y <= y1; ++y) {
        rowBegin_[std::size_t(y)] = std::uint32_t(runs_.size());
        ReadRow(cells, y);
    }
    const std::uint32_t newEnd = std::uint32_t(runs_.size());
    runs_.insert(runs_.end(), tailRuns_.begin(), tailRuns_.end());
    for (std::size_t y = std::size_t(y1) + 1; y <= std::size_t(depth); ++y) {
        rowBegin_[y] = rowBegin_[y] - oldEnd + newEnd;
    }

    // Links into the changed rows and out of the last one are found again; the ones further down
    // only move with the run indices.
    const int l0 = std::max(y0, 1);
    const int l1 = std::min(y1 + 1, depth - 1);
    if (l0 <= l1) {
        const std::uint32_t linksEnd = linkBegin_[std::size_t(l1) + 1];
        tailLinks_.assign(links_.begin() + linksEnd, links_.end());
        links_.resize(linkBegin_[std::size_t(l0)]);
        for (int y = l0; y <= l1; ++y) {
            linkBegin_[std::size_t(y)] = std::uint32_t(links_.size());
            LinkRow(y);
        }
        const std::uint32_t newLinksEnd = std::uint32_t(links_.size());
        for (Link link : tailLinks_) {
            links_.push_back({link.up - oldEnd + newEnd, link.down - oldEnd + newEnd});
        }
        for (std::size_t y = std::size_t(l1) + 1; y <= std::size_t(depth); ++y) {
            linkBegin_[y] = linkBegin_[y] - linksEnd + newLinksEnd;
        }
    }

    // Connectivity can change anywhere (a wall closing splits the whole grid), so the union runs
    // over every link; that is cheap next to touching every cell. Kept runs are written only where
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
