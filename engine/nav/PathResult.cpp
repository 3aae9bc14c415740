/*
 * Measures a path result and counts its owners, so that the release of the last claim sends it
 * back to its pool.
 */
#include "engine/nav/PathResult.h"

#include <algorithm>
#include <stdexcept>

#include "engine/nav/PathResultPool.h"

namespace engine {

float PathResult::GetTotalLength() const {
    float total = 0;
    for (std::size_t i = 1; i < vectorPath.size(); ++i) {
        total += Vector3::Distance(vectorPath[i - 1], vectorPath[i]);
    }
    return total;
}

void PathResult::Claim(const void* owner) {
    if (owner == nullptr) throw std::logic_error("path result: claim without an owner");
    claims_.push_back(owner);
}

void PathResult::Release(const void* owner) {
    auto it = std::find(claims_.rbegin(), claims_.rend(), owner);
    if (it == claims_.rend()) {
        throw std::logic_error("path result: released by an owner that holds no claim");
    }
    // The base of a reverse iterator lies one past its element, hence the std::next: this erases
    // the latest claim of that owner. An owner that claimed twice must release twice.
    claims_.erase(std::next(it).base());
    if (claims_.empty() && pool_ != nullptr) pool_->Recycle(*this);
}

// Leaves id_ and pool_ alone: the pool assigns the id right after this, and the link to the pool
// lasts for the object's life.
void PathResult::Reset() {
    kind = PathKind::PointToPoint;
    error = false;
    errorLog.clear();
    vectorPath.clear();
    path.clear();
    startPoint = {};
    endPoint = {};
    traversableTags = kAllTags;
    expansions = 0;
    state_ = PathState::Idle;
    claims_.clear();
}

}  // namespace engine
