#include "engine/anim/AnimatorState.h"

#include <algorithm>
#include <cmath>

namespace engine {

int AnimatorState::FrameAt(double normalizedTime) const {
    const int count = static_cast<int>(framePaths.size());
    if (count == 0) return -1;
    double clipTime;
    if (loop) {
        double frac = normalizedTime - std::floor(normalizedTime);
        clipTime = frac * length;
    } else {
        clipTime = std::clamp(normalizedTime, 0.0, 1.0) * length;
    }
    double rate = fps > 0.0f ? fps : count / static_cast<double>(length);
    // A hair of slack so a time that lands exactly on a frame boundary shows the new frame.
    int index = static_cast<int>(std::floor(clipTime * rate + 1e-6));
    return loop ? index % count : std::min(index, count - 1);
}

}  // namespace engine
