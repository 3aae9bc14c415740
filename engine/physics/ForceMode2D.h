#pragma once

namespace engine {

// Force: spread over the next physics step (mass x acceleration). Impulse: an instant change of
// momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };

}  // namespace engine
