/*
 * Keeps a place on a polyline as a distance from its start, along with the segment holding it and
 * the distance at which that segment begins. SetPath measures the line and starts at 0;
 * setDistance steps on from the current segment, so small moves need few steps. The position and
 * tangent are read from that state, and MoveToClosestPoint sets it by projection.
 */
#include "engine/nav/PolylineWalker.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine {

void PolylineWalker::Clear() {
    points_.clear();
    totalDistance_ = 0;
    distance_ = 0;
    segmentStart_ = 0;
    segmentIndex_ = 0;
}

void PolylineWalker::SetPath(const std::vector<Vector3>& points) {
    if (points.empty()) {
        Clear();
        return;
    }
    if (points.size() < 2) {
        throw std::invalid_argument("polyline walker: a path needs at least two points");
    }
    points_ = points;
    totalDistance_ = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        totalDistance_ += Vector3::Distance(points_[i - 1], points_[i]);
    }
    distance_ = 0;
    segmentStart_ = 0;
    segmentIndex_ = 0;
}

float PolylineWalker::SegmentLength() const {
    return Vector3::Distance(points_[std::size_t(segmentIndex_)],
                             points_[std::size_t(segmentIndex_) + 1]);
}

void PolylineWalker::setDistance(float value) {
    if (!valid()) return;
    distance_ = value;
    const int last = int(points_.size()) - 2;
    // With points at distances 0, 3 and 7, going from 0 to 5 leaves index 1 and segmentStart_ 3.
    // The value is not clamped: 9 stays on the last segment and gives a remaining distance of -2.
    while (distance_ < segmentStart_ && segmentIndex_ > 0) {
        // The index moves first, so that SegmentLength measures the segment being entered.
        --segmentIndex_;
        segmentStart_ -= SegmentLength();
    }
    while (distance_ > segmentStart_ + SegmentLength() && segmentIndex_ < last) {
        segmentStart_ += SegmentLength();
        ++segmentIndex_;
    }
}

Vector3 PolylineWalker::position() const {
    if (!valid()) return {};
    const float length = SegmentLength();
    // A segment of almost no length would divide by zero, so its start point is used.
    const float t = length > 0.0001f ? (distance_ - segmentStart_) / length : 0.0f;
    return Vector3::Lerp(points_[std::size_t(segmentIndex_)],
                         points_[std::size_t(segmentIndex_) + 1], t);
}

Vector3 PolylineWalker::tangent() const {
    if (!valid()) return {};
    return points_[std::size_t(segmentIndex_) + 1] - points_[std::size_t(segmentIndex_)];
}

// Expects a valid segment index. It adds up lengths from the first segment, so the given segment
// is kept even when the fraction falls on a point shared with its neighbour.
void PolylineWalker::MoveToSegment(int index, float fraction) {
    segmentIndex_ = 0;
    segmentStart_ = 0;
    while (segmentIndex_ < index) {
        segmentStart_ += SegmentLength();
        ++segmentIndex_;
    }
    distance_ = segmentStart_ + std::clamp(fraction, 0.0f, 1.0f) * SegmentLength();
}

void PolylineWalker::MoveToClosestPoint(Vector3 point) {
    if (!valid()) return;
    float best = std::numeric_limits<float>::infinity();
    float bestFraction = 0;
    int bestIndex = 0;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vector3 a = points_[i];
        const Vector3 ab = points_[i + 1] - a;
        const float len2 = ab.sqrMagnitude();
        // The projection onto the segment, held to its ends: from (0, 0) to (4, 0), the point (3,
        // 2) gives 12 / 16 = 0.75 and (6, 2) gives 1.
        const float f =
            len2 > 1e-12f ? std::clamp(Vector3::Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d2 = (a + ab * f - point).sqrMagnitude();
        // On a tie the earlier segment wins.
        if (d2 < best) {
            best = d2;
            bestFraction = f;
            bestIndex = int(i);
        }
    }
    MoveToSegment(bestIndex, bestFraction);
}

}  // namespace engine
