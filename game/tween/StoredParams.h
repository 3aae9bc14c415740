#pragma once

#include <any>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/tween/CopyOnAppendArray.h"
#include "game/tween/EaseType.h"
#include "game/tween/LoopType.h"
#include "game/tween/NTPropType.h"
#include "game/tween/UpdateType.h"

namespace game {

// A property value: a float (group alpha), a 2D vector (rectangles, 2D local position), a 3D
// vector (positions, scales, Euler angles), a rotation or a colour. Empty when unreadable.
using TweenValue = std::variant<std::monostate, float, engine::Vector2, engine::Vector3,
                                engine::Quaternion, engine::Color>;

// Arguments handed to a callback with parameters; the callback receives nullptr for none.
using TweenArguments = std::vector<std::any>;
using TweenCallback = std::function<void()>;
using TweenCallbackParams = std::function<void(const TweenArguments* parameters)>;

// Everything a builder describes; each tween takes its own copy at creation.
struct StoredParams {
    float delay = 0.0f;
    EaseType easeType = EaseType::Linear;
    std::string id;
    int loops = 0;
    LoopType loopType = LoopType::Restart;
    CopyOnAppendArray<TweenCallback> endCycleCallback;
    CopyOnAppendArray<TweenCallbackParams> startCallback;
    CopyOnAppendArray<TweenCallback> finishCallback;
    CopyOnAppendArray<TweenCallbackParams> finishWithParamsCallback;
    CopyOnAppendArray<TweenCallback> updateCallback;
    CopyOnAppendArray<NTPropType> property;
    CopyOnAppendArray<TweenValue> propertyValue;
    CopyOnAppendArray<TweenArguments> startParameters;   // one list per start callback
    CopyOnAppendArray<TweenArguments> finishParameters;  // one list per finish-with-params callback
    UpdateType updateMode = UpdateType::Update;
};

}  // namespace game
