#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Walks a polyline by distance: position and tangent at the current distance, remaining length,
// and the jump to the point closest to a position. The followers of characters use it.
class PolylineWalker {
  public:
    // Starts at distance 0 on the first segment. An empty list clears the walker (no path);
    // a single point is refused with std::invalid_argument.
    void SetPath(const std::vector<Vector3>& points);
    void Clear();

    bool valid() const { return !points_.empty(); }
    const std::vector<Vector3>& points() const { return points_; }
    float totalDistance() const { return totalDistance_; }

    float distance() const { return distance_; }
    // Moves forward or back to the segment holding `value`.
    void setDistance(float value);
    float remainingDistance() const { return totalDistance_ - distance_; }
    void setRemainingDistance(float value) { setDistance(totalDistance_ - value); }
    int segmentIndex() const { return segmentIndex_; }

    // The point at the current distance, held at the ends of the current segment.
    Vector3 position() const;
    // The current segment's end minus its start (not normalised).
    Vector3 tangent() const;
    Vector3 endPoint() const { return points_.empty() ? Vector3{} : points_.back(); }

    // Sets the distance to the point of the polyline closest to `point`.
    void MoveToClosestPoint(Vector3 point);

  private:
    void MoveToSegment(int index, float fraction);
    float SegmentLength() const;

    std::vector<Vector3> points_;
    float totalDistance_ = 0;
    float distance_ = 0;
    float segmentStart_ = 0;  // distance at the start of the current segment
    int segmentIndex_ = 0;
};

}  // namespace engine
