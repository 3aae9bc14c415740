/*
 * Moves properties of a target object from the values they had at creation to given end values
 * over time. Setup copies the description, fixes the clock and the frame hook, reads the start
 * values and lets Bind reject properties that cannot be written, so it has to run before the first
 * step. From then on one hook calls ProcessFrame, which turns elapsed time into a blend factor and
 * hands it to SetValue for each property. The property list, startingValue, endValue and bindings_
 * share one index.
 */
#include "game/tween/NightTweenInstance.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tween/NightTween.h"

namespace game {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Indexed by the numeric value of NTPropType, so the order here has to follow the enum; it serves
// log text only.
constexpr const char* kPropNames[kNTPropTypeCount] = {
    "transformPosition",      "transformRotation",
    "transformLocalScale",    "uiTextColor",
    "transformEulerAngles",   "rectTransformAnchoredPosition",
    "rectTransformSizeDelta", "rectTransformScale",
    "transformLocalPosition", "transformLocalPosition2D",
    "canvasGroupAlpha",       "spriteRendererColor",
};

bool Known(NTPropType p) {
    const int v = static_cast<int>(p);
    return v >= 0 && v < kNTPropTypeCount;
}

std::string PropName(NTPropType p) {
    return Known(p) ? kPropNames[static_cast<int>(p)]
                    : "property " + std::to_string(static_cast<int>(p));
}

// Index of the TweenValue alternative each kind's end value must hold.
std::size_t ExpectedKind(NTPropType p) {
    // The numbers are positions in TweenValue, where std::monostate is 0, so a change to the order
    // of that variant has to be made here and in KindName. The default also catches unknown kinds,
    // which is why Bind tests Known first.
    switch (p) {
        case NTPropType::transformRotation:
            return 4;  // Quaternion
        case NTPropType::uiTextColor:
        case NTPropType::spriteRendererColor:
            return 5;  // Color
        case NTPropType::rectTransformAnchoredPosition:
        case NTPropType::rectTransformSizeDelta:
        case NTPropType::transformLocalPosition2D:
            return 2;  // Vector2
        case NTPropType::canvasGroupAlpha:
            return 1;  // float
        default:
            return 3;  // Vector3
    }
}

const char* KindName(std::size_t kind) {
    constexpr const char* kNames[] = {"nothing",     "a float",    "a 2D vector",
                                      "a 3D vector", "a rotation", "a colour"};
    return kind < std::size(kNames) ? kNames[kind] : "an unknown value";
}

engine::Component* ComponentFor(NTPropType p, const engine::SceneObject& target) {
    switch (p) {
        case NTPropType::uiTextColor:
            return target.GetComponent<engine::Text>();
        case NTPropType::rectTransformAnchoredPosition:
        case NTPropType::rectTransformSizeDelta:
        case NTPropType::rectTransformScale:
            return target.GetComponent<engine::RectTransform>();
        case NTPropType::canvasGroupAlpha:
            return target.GetComponent<engine::CanvasGroup>();
        case NTPropType::spriteRendererColor:
            return target.GetComponent<engine::SpriteRenderer>();
        default:
            return nullptr;
    }
}

// Has to name the same kinds as ComponentFor. A kind missing here would get no component in Bind
// and no null test in SetValue, which would then write through an empty reference.
bool NeedsComponent(NTPropType p) {
    switch (p) {
        case NTPropType::uiTextColor:
        case NTPropType::rectTransformAnchoredPosition:
        case NTPropType::rectTransformSizeDelta:
        case NTPropType::rectTransformScale:
        case NTPropType::canvasGroupAlpha:
        case NTPropType::spriteRendererColor:
            return true;
        default:
            return false;
    }
}

// The caller has to know that v holds a T, because std::get_if returns null for any other
// alternative and the result is dereferenced untested. SetValue relies on Bind having skipped
// mismatched end values.
template <class T>
const T& As(const TweenValue& v) {
    return *std::get_if<T>(&v);
}

}  // namespace

void NightTweenInstance::Setup(engine::SceneObject& targetObject, float duration,
                               const NightTweenParams& parameters) {
    _targetObject = &targetObject;
    _duration = duration;
    _parameters = parameters.storedParams;

    // TimeNow reads useTimescaleInd, so the flags have to be set before the first clock reading
    // below; otherwise _born could come from the other clock.
    useUpdate = _parameters.updateMode == UpdateType::Update;
    useAfterFrameUpdate = _parameters.updateMode == UpdateType::AfterFrameUpdate;
    usePhysicsStepUpdate = _parameters.updateMode == UpdateType::PhysicsStepUpdate;
    useTimescaleInd = _parameters.updateMode == UpdateType::TimeScaleIndependentUpdate;

    const float t0 = TimeNow();
    endValue = _parameters.propertyValue.ToVector();
    _born = t0;
    // _born times the delay and stays fixed, while _started marks the current cycle and moves on
    // with each repeat.
    _started = t0 + _parameters.delay;

    const std::size_t count = _parameters.property.size();
    // A property without an end value gets an empty one, which Bind then rejects as "nothing";
    // surplus end values are dropped.
    endValue.resize(count);
    startingValue.assign(count, TweenValue{});
    bindings_.assign(count, Binding{});
    for (std::size_t i = 0; i < count; ++i) {
        startingValue[i] = GetValue(_parameters.property[i]);
        Bind(static_cast<int>(i));
    }

    // Start callbacks run at creation, before the delay has passed. The start values are already
    // read, so a callback that moves the target does not change where the tween starts from. An
    // empty argument list is passed as null.
    for (std::size_t i = 0; i < _parameters.startCallback.size(); ++i) {
        const TweenCallbackParams& callback = _parameters.startCallback[i];
        if (!callback) continue;
        const bool hasArgs =
            i < _parameters.startParameters.size() && !_parameters.startParameters[i].empty();
        callback(hasArgs ? &_parameters.startParameters[i] : nullptr);
    }
}

// The first failed test marks the property as skipped and ends the checks. A canvasGroupAlpha
// given a Vector2, on a target with a CanvasGroup, is logged as "its end value is a 2D vector, not
// a float".
void NightTweenInstance::Bind(int index) {
    const auto i = static_cast<std::size_t>(index);
    const NTPropType p = _parameters.property[i];
    if (!Known(p)) return Skip(index, "it is not a known property");
    if (NeedsComponent(p)) {
        bindings_[i].component = ComponentFor(p, *_targetObject);
        if (!bindings_[i].component) return Skip(index, "the target has no component for it");
    }
    const std::size_t expected = ExpectedKind(p);
    if (endValue[i].index() != expected) {
        const std::string why = std::string("its end value is ") + KindName(endValue[i].index()) +
                                ", not " + KindName(expected);
        return Skip(index, why.c_str());
    }
}

void NightTweenInstance::Skip(int index, const char* why) {
    Binding& b = bindings_[static_cast<std::size_t>(index)];
    if (b.skip) return;
    b.skip = true;
    const std::string target = _targetObject ? _targetObject->name() : std::string("(gone)");
    engine::Log::Warning("NightTween: \"" + _parameters.id + "\" on \"" + target + "\" skips " +
                         PropName(_parameters.property[static_cast<std::size_t>(index)]) + ": " +
                         why + ".");
}

float NightTweenInstance::TimeNow() const {
    return useTimescaleInd ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

// Looks components up on the target instead of in bindings_, because Setup calls this before Bind
// has filled them. The type returned for each kind has to agree with ExpectedKind, as SetValue
// reads both ends as that type.
TweenValue NightTweenInstance::GetValue(NTPropType pType) const {
    if (!_targetObject) return {};
    const engine::SceneObject& target = *_targetObject;
    const engine::Transform& t = target.transform();
    switch (pType) {
        case NTPropType::transformPosition:
            return t.position();
        case NTPropType::transformRotation:
            return t.rotation();
        case NTPropType::transformLocalScale:
            return t.localScale();
        case NTPropType::transformEulerAngles:
            return t.eulerAngles();
        case NTPropType::transformLocalPosition:
            return t.localPosition();
        case NTPropType::transformLocalPosition2D:
            return t.localPosition().xy();
        case NTPropType::uiTextColor:
            if (auto* text = target.GetComponent<engine::Text>()) return text->color;
            return {};
        case NTPropType::rectTransformAnchoredPosition:
            if (auto* rect = target.GetComponent<engine::RectTransform>())
                return rect->anchoredPosition();
            return {};
        case NTPropType::rectTransformSizeDelta:
            if (auto* rect = target.GetComponent<engine::RectTransform>()) return rect->sizeDelta();
            return {};
        case NTPropType::rectTransformScale:
            if (auto* rect = target.GetComponent<engine::RectTransform>())
                return rect->localScale();
            return {};
        case NTPropType::canvasGroupAlpha:
            if (auto* group = target.GetComponent<engine::CanvasGroup>()) return group->alpha;
            return {};
        case NTPropType::spriteRendererColor:
            if (auto* sprite = target.GetComponent<engine::SpriteRenderer>()) return sprite->color;
            return {};
    }
    return {};
}

void NightTweenInstance::SetValue(int index, float mult) {
    const auto i = static_cast<std::size_t>(index);
    Binding& b = bindings_[i];
    if (b.skip || !_targetObject) return;
    const NTPropType p = _parameters.property[i];
    // A component can vanish while the target lives on; only its property is then dropped, and the
    // others go on.
    if (NeedsComponent(p) && !b.component) return Skip(index, "its component was destroyed");

    const TweenValue& from = startingValue[i];
    const TweenValue& to = endValue[i];
    engine::Transform& t = _targetObject->transform();
    switch (p) {
        case NTPropType::transformPosition:
            t.setPosition(Vector3::LerpUnclamped(As<Vector3>(from), As<Vector3>(to), mult));
            break;
        case NTPropType::transformRotation:
            t.setRotation(Quaternion::Lerp(As<Quaternion>(from), As<Quaternion>(to), mult));
            break;
        case NTPropType::transformLocalScale:
            t.setLocalScale(Vector3::LerpUnclamped(As<Vector3>(from), As<Vector3>(to), mult));
            break;
        case NTPropType::uiTextColor:
            static_cast<engine::Text*>(b.component.get())->color =
                Color::Lerp(As<Color>(from), As<Color>(to), mult);
            break;
        case NTPropType::transformEulerAngles:
            // Both sets of angles become rotations before blending, so the end value counts as an
            // orientation and not as an amount of turning.
            t.setRotation(Quaternion::Lerp(Quaternion::Euler(As<Vector3>(from)),
                                           Quaternion::Euler(As<Vector3>(to)), mult));
            break;
        case NTPropType::rectTransformAnchoredPosition:
            static_cast<engine::RectTransform*>(b.component.get())
                ->setAnchoredPosition(
                    Vector2::LerpUnclamped(As<Vector2>(from), As<Vector2>(to), mult));
            break;
        case NTPropType::rectTransformSizeDelta:
            static_cast<engine::RectTransform*>(b.component.get())
                ->setSizeDelta(Vector2::LerpUnclamped(As<Vector2>(from), As<Vector2>(to), mult));
            break;
        case NTPropType::rectTransformScale:
            static_cast<engine::RectTransform*>(b.component.get())
                ->setLocalScale(Vector3::LerpUnclamped(As<Vector3>(from), As<Vector3>(to), mult));
            break;
        case NTPropType::transformLocalPosition:
            t.setLocalPosition(Vector3::LerpUnclamped(As<Vector3>(from), As<Vector3>(to), mult));
            break;
        case NTPropType::transformLocalPosition2D: {
            const Vector2 v = Vector2::LerpUnclamped(As<Vector2>(from), As<Vector2>(to), mult);
            // Local z is written as 0 on every step; transformLocalPosition is the kind that
            // blends depth too.
            t.setLocalPosition({v.x, v.y, 0.0f});
            break;
        }
        case NTPropType::canvasGroupAlpha:
            static_cast<engine::CanvasGroup*>(b.component.get())->alpha =
                engine::Mathf::LerpUnclamped(As<float>(from), As<float>(to), mult);
            break;
        case NTPropType::spriteRendererColor:
            static_cast<engine::SpriteRenderer*>(b.component.get())->color =
                Color::Lerp(As<Color>(from), As<Color>(to), mult);
            break;
    }
}

void NightTweenInstance::ProcessFrame() {
    // A tween object already destroyed (by its end or by a caller) takes no further step.
    if (ended_ || gameObject().destroyQueued()) return;
    // When the target is gone, the tween ends without running its finish callbacks.
    if (!_targetObject) {
        End();
        return;
    }
    const float t = TimeNow();
    if (!pastDelay) {
        // With a delay of 1 and _born at 10, a step at 11.01 only sets the flag; the next, at
        // 11.03, measures from _started = 11 and so begins with 0.03 seconds elapsed.
        if (t - _born >= _parameters.delay) pastDelay = true;
        return;
    }

    // A duration of zero or less counts as complete at once, which also avoids a division by zero.
    // The upper bound of 1 makes a late step land on the end of the curve.
    const float p = _duration <= 0.0f ? 1.0f : std::min((t - _started) / _duration, 1.0f);
    const float e = NightTween::Ease(_parameters.easeType, p);
    const int count = static_cast<int>(startingValue.size());
    for (int i = 0; i < count; ++i) SetValue(i, e);

    if (p >= 1.0f) {
        // Stopping at the largest int prevents overflow and keeps the test below false for an
        // endless tween, whose loops holds that same value. With loops = 2 the counter reaches 3
        // at the end of the third cycle, and the tween finishes there.
        if (_loopsComplete < std::numeric_limits<int>::max()) ++_loopsComplete;
        if (_loopsComplete > _parameters.loops) {
            // Set before the callbacks so that a finish callback leading back into ProcessFrame
            // takes no step. This last step runs neither end-of-cycle nor update callbacks.
            ended_ = true;
            for (const TweenCallback& callback : _parameters.finishCallback) {
                if (callback) callback();
            }
            for (std::size_t i = 0; i < _parameters.finishWithParamsCallback.size(); ++i) {
                const TweenCallbackParams& callback = _parameters.finishWithParamsCallback[i];
                if (!callback) continue;
                const bool hasArgs = i < _parameters.finishParameters.size() &&
                                     !_parameters.finishParameters[i].empty();
                callback(hasArgs ? &_parameters.finishParameters[i] : nullptr);
            }
            End();
            return;
        }
        // Advancing by the duration, not to the current time, carries the excess over: with a 0.5
        // s cycle started at 10, a step at 10.52 moves _started to 10.5, so a step at 10.54 has p
        // = 0.08.
        _started += _duration;
        // Swapping the two arrays plays the next cycle backwards; the kinds at each index stay the
        // same, so bindings_ remains valid.
        if (_parameters.loopType == LoopType::Yoyo) std::swap(startingValue, endValue);
        for (const TweenCallback& callback : _parameters.endCycleCallback) {
            if (callback) callback();
        }
    }
    for (const TweenCallback& callback : _parameters.updateCallback) {
        if (callback) callback();
    }
}

void NightTweenInstance::End() {
    ended_ = true;
    scene().Destroy(&gameObject());
}

// Real-time tweens share this hook with ordinary ones, and the difference lies in the clock
// TimeNow picks. Setup sets at most one flag, so a tween is not stepped by two hooks.
void NightTweenInstance::Update() {
    if (useUpdate || useTimescaleInd) ProcessFrame();
}

void NightTweenInstance::LateUpdate() {
    if (useAfterFrameUpdate) ProcessFrame();
}

void NightTweenInstance::FixedUpdate() {
    if (usePhysicsStepUpdate) ProcessFrame();
}

}  // namespace game
