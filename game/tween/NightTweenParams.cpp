/*
 * Collects the description of a tween through chained calls. Each call changes storedParams and
 * returns the same builder; single settings replace the earlier value, while callbacks and
 * properties are appended and add up. The kind of an end value is not checked here but when
 * NightTweenInstance binds it.
 */
#include "game/tween/NightTweenParams.h"

#include <limits>
#include <utility>

#include "engine/base/ClassStatics.h"

namespace game {

namespace {

// After this reset the next builder is "NightTween 1" again.
[[maybe_unused]] const int kResetCounter =
    engine::ClassStatics::Register([] { NightTweenParams::numberCount = 0; });

}  // namespace

// A copied builder keeps its id and takes no new number, as only this constructor counts.
NightTweenParams::NightTweenParams() {
    ++numberCount;
    storedParams.id = "NightTween " + std::to_string(numberCount);
}

NightTweenParams& NightTweenParams::Delay(float p_delay) {
    storedParams.delay = p_delay;
    return *this;
}

NightTweenParams& NightTweenParams::Ease(EaseType p_easeType) {
    storedParams.easeType = p_easeType;
    return *this;
}

NightTweenParams& NightTweenParams::Id(const std::string& p_id) {
    storedParams.id = "NightTween Object " + p_id;
    return *this;
}

NightTweenParams& NightTweenParams::Id(int p_intId) { return Id(std::to_string(p_intId)); }

NightTweenParams& NightTweenParams::Loops(int p_loops) {
    // The count is of repeats after the first cycle, so 2 plays three cycles and 0 plays one.
    storedParams.loops = p_loops < 0 ? std::numeric_limits<int>::max() : p_loops;
    return *this;
}

NightTweenParams& NightTweenParams::Loops(int p_loops, LoopType p_loopType) {
    storedParams.loopType = p_loopType;
    return Loops(p_loops);
}

NightTweenParams& NightTweenParams::OnEndCycle(TweenCallback p_function) {
    storedParams.endCycleCallback.Append(std::move(p_function));
    return *this;
}

NightTweenParams& NightTweenParams::OnStart(TweenCallbackParams p_function) {
    // The empty list is appended as well, since start callbacks find their arguments by index;
    // leaving it out would shift the arguments of later callbacks.
    return OnStart(std::move(p_function), TweenArguments{});
}

NightTweenParams& NightTweenParams::OnStart(TweenCallbackParams p_function,
                                            TweenArguments parameters) {
    storedParams.startCallback.Append(std::move(p_function));
    storedParams.startParameters.Append(std::move(parameters));
    return *this;
}

NightTweenParams& NightTweenParams::OnUpdate(TweenCallback p_function) {
    storedParams.updateCallback.Append(std::move(p_function));
    return *this;
}

NightTweenParams& NightTweenParams::OnFinish(TweenCallback p_function) {
    storedParams.finishCallback.Append(std::move(p_function));
    return *this;
}

NightTweenParams& NightTweenParams::OnFinishWithParameters(TweenCallbackParams p_function,
                                                           TweenArguments parameters) {
    storedParams.finishWithParamsCallback.Append(std::move(p_function));
    storedParams.finishParameters.Append(std::move(parameters));
    return *this;
}

NightTweenParams& NightTweenParams::Property(NTPropType p_propName, TweenValue p_endVal) {
    // The two lists grow together and are matched by index. If a property is given twice, both
    // entries are written on every step and the later one wins.
    storedParams.property.Append(p_propName);
    storedParams.propertyValue.Append(p_endVal);
    return *this;
}

NightTweenParams& NightTweenParams::UpdateMode(UpdateType p_updateType) {
    storedParams.updateMode = p_updateType;
    return *this;
}

}  // namespace game
