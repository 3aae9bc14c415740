#pragma once

namespace game {

// The frame hook that drives a tween.
enum class UpdateType : int {
    Update = 0,                      // every frame, scaled game time
    AfterFrameUpdate = 1,            // after all frame steps, scaled game time
    PhysicsStepUpdate = 2,           // every physics step, scaled game time
    TimeScaleIndependentUpdate = 3,  // every frame, real time since start-up
};

}  // namespace game
