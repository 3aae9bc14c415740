#pragma once

#include <string>

#include "game/tween/StoredParams.h"

namespace game {

// Chainable description of a tween:
//   NightTween::Create(obj, 0.5f, NightTweenParams::New()
//       .Property(NTPropType::transformPosition, engine::Vector3{1, 2, 0})
//       .Ease(EaseType::BackEaseOut).OnFinish([this] { Landed(); }));
// Every builder takes the next number of a run-wide counter for its default id
// ("NightTween 1", "NightTween 2" ...), whether or not an id is set later.
class NightTweenParams {
  public:
    static inline int numberCount = 0;

    NightTweenParams();
    static NightTweenParams New() { return NightTweenParams(); }

    NightTweenParams& Delay(float p_delay);
    NightTweenParams& Ease(EaseType p_easeType);
    NightTweenParams& Id(const std::string& p_id);
    NightTweenParams& Id(int p_intId);
    // A negative count repeats for ever (stored as the largest int).
    NightTweenParams& Loops(int p_loops);
    NightTweenParams& Loops(int p_loops, LoopType p_loopType);
    NightTweenParams& OnEndCycle(TweenCallback p_function);
    NightTweenParams& OnStart(TweenCallbackParams p_function);
    NightTweenParams& OnStart(TweenCallbackParams p_function, TweenArguments parameters);
    NightTweenParams& OnUpdate(TweenCallback p_function);
    NightTweenParams& OnFinish(TweenCallback p_function);
    NightTweenParams& OnFinishWithParameters(TweenCallbackParams p_function,
                                             TweenArguments parameters);
    NightTweenParams& Property(NTPropType p_propName, TweenValue p_endVal);
    NightTweenParams& UpdateMode(UpdateType p_updateType);

    StoredParams storedParams;
};

}  // namespace game
