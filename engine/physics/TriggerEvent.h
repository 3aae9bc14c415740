#pragma once

#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;

enum class TriggerPhase { Enter, Stay, Exit };

// One trigger callback due to both colliders of a pair; `a` is the older collider.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
};

}  // namespace engine
