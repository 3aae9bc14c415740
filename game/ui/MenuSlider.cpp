/*
 * Moves a strip of pages under the pointer and decides, on release, which page it settles on. A
 * press records where the finger and the strip were; Update then places the strip from those two
 * records, and on release compares distance and time to tell a swipe from a slow drag. Both
 * outcomes end in moveTo, which tweens the strip and the dots. Setup is lazy and runs once, so the
 * public entry points can be called before Start.
 */
#include "game/ui/MenuSlider.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/tween/NightTween.h"

ORVIK_REGISTER_COMPONENT(game::MenuSlider, "MenuSlider", s) {
    using T = game::MenuSlider;
    s.field("rectTransform", &T::rectTransform)
        .field("RefSize", &T::RefSize)
        .field("balls", &T::balls)
        .field("easyType", &T::easyType)
        .field("timeNT", &T::timeNT)
        .field("dragMultiplier", &T::dragMultiplier)
        .field("minRangeToSwipe", &T::minRangeToSwipe)
        .field("maxTimeSwipe", &T::maxTimeSwipe)
        .field("actualBook", &T::actualBook);
}

namespace game {

namespace {
constexpr float kSliderBallSeconds = 0.25f;
constexpr float kSliderDragSlack = 100.0f;  // how far past the first page a drag may go
}  // namespace

void MenuSlider::Start() { Init(); }

// The guard lets Start, a press and the move methods all call this in any order. The page width is
// measured on the first call and kept, and without a reference object it is 0, which puts all
// pages at x = 0.
void MenuSlider::Init() {
    if (init) return;
    init = true;
    if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
    auto* ref = RefSize ? RefSize->GetComponent<engine::RectTransform>() : nullptr;
    width = ref ? ref->rect().width : 0.0f;
    // The last of the five pages sits four widths to the left: with a width of 800 the limit is
    // 3200.
    limitSide = 4.0f * width;
    ntBallIncreaseScaleParm = NightTweenParams::New().Property(NTPropType::rectTransformScale,
                                                               engine::Vector3{1.5f, 1.5f, 1});
    ntBallDefaultScaleParm =
        NightTweenParams::New().Property(NTPropType::rectTransformScale, engine::Vector3{1, 1, 1});
    engine::Color first = engine::Color::white();
    if (!balls.empty() && balls[0])
        if (auto* image = balls[0]->GetComponent<engine::Image>()) first = image->color;
    ballColorAlpha100 = {first.r, first.g, first.b, 1.0f};
    ballColorAlpha50 = {first.r, first.g, first.b, 0.5f};
}

// Touch wins over the mouse. A touch that ended or was cancelled already counts as released in
// that frame, and `at` is left unchanged whenever the result is false.
bool MenuSlider::PointerHeld(engine::Vector3& at) {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
            return false;
        at = {t.position.x, t.position.y, 0};
        return true;
    }
    if (engine::Input::GetMouseButton(0)) {
        at = engine::Input::mousePosition();
        return true;
    }
    return false;
}

void MenuSlider::OnPointerDown(engine::PointerEventData&) {
    Init();
    PrepareDrag();
}

void MenuSlider::PrepareDrag() {
    if (!rectTransform) return;
    isDraging = true;
    engine::Vector3 at;
    if (PointerHeld(at)) firstTouchPosition = at;
    actualRectPos = rectTransform->anchoredPosition3D();
    timeStart = engine::Time::time();
    startPos = rectTransform->anchoredPosition().x;
    // Marks the pointer as held at once, so a release that comes before Update has seen the press
    // is still handled as the end of this drag.
    wasHeld_ = true;
}

// The borders lie halfway between pages. With a width of 800, x = -900 falls between -400 and
// -1200 and gives page 1; exactly -400 also gives 1. Positions beyond either end give page 0 or 4.
int MenuSlider::NearestPage(float x) const {
    const float w = width;
    if (x > -0.5f * w) return 0;
    if (x > -1.5f * w) return 1;
    if (x > -2.5f * w) return 2;
    if (x > -3.5f * w) return 3;
    return 4;
}

void MenuSlider::Update() {
    if (!rectTransform) return;
    engine::Vector3 at;
    const bool held = PointerHeld(at);
    if (held) {
        // 1. Follow the finger, up to a little past either end.
        deltaX = at - firstTouchPosition;
        if (isDraging) {
            const float x = rectTransform->anchoredPosition().x;
            // The test looks at where the strip was before this frame's move, so one move may
            // overshoot the limit; the next frame then snaps back and ends the drag.
            if (x < kSliderDragSlack && x >= -limitSide) {
                rectTransform->setAnchoredPosition(
                    {actualRectPos.x + deltaX.x * dragMultiplier, 0.0f});
            } else {
                // The snap must come before isDraging is cleared, because callMoviment does
                // nothing when no drag is on.
                callMoviment();
                isDraging = false;
            }
        }
    } else if (wasHeld_ && isDraging) {
        // 2. Released: a quick swipe turns one page, anything else snaps.
        timeFinish = engine::Time::time();
        finishPos = rectTransform->anchoredPosition().x;
        deltaPos = finishPos - startPos;
        timeInterval = timeFinish - timeStart;
        engine::Log::Debug("Delta Pos = " + std::to_string(deltaPos));
        engine::Log::Debug("Delta Time = " + std::to_string(timeInterval));
        // With the default settings, moving the strip by -80 in 0.2 seconds turns from page 1 to
        // page 2. A short move, or a swipe outward from the first or last page, falls through to
        // the nearest-page snap.
        if (timeInterval < maxTimeSwipe) {
            if (deltaPos < -minRangeToSwipe && actualBook < kPages - 1) {
                actualBook += 1;
                moveTo(actualBook);
            } else if (deltaPos > minRangeToSwipe && actualBook > 0) {
                actualBook -= 1;
                moveTo(actualBook);
            } else {
                callMoviment();
            }
            engine::Log::Debug("Livro = " + std::to_string(actualBook));
        } else {
            callMoviment();
        }
        isDraging = false;
    }
    wasHeld_ = held;
}

void MenuSlider::callMoviment() {
    if (!isDraging || !rectTransform) return;
    ntParm.Ease(easyType);
    const int p = NearestPage(rectTransform->anchoredPosition().x);
    engine::Log::Debug("Livro " + std::to_string(p));
    actualBook = p;
    moveTo(p);
}

// The index is used unchecked, so callers must keep `i` within the list; an empty entry is
// skipped.
void MenuSlider::SetBall(int i, bool current, bool animate) {
    engine::SceneObject* ball = balls[static_cast<size_t>(i)].get();
    if (!ball) return;
    if (animate) {
        NightTween::Create(ball, kSliderBallSeconds,
                           current ? ntBallIncreaseScaleParm : ntBallDefaultScaleParm);
    } else if (auto* rt = ball->GetComponent<engine::RectTransform>()) {
        rt->setLocalScale(current ? engine::Vector3{1.5f, 1.5f, 1} : engine::Vector3{1, 1, 1});
    }
    if (auto* image = ball->GetComponent<engine::Image>())
        image->color = current ? ballColorAlpha100 : ballColorAlpha50;
}

// actualBook is not updated here, so a caller that wants the page remembered sets it itself, as
// the swipe and the snap do.
void MenuSlider::moveTo(int posToMove) {
    Init();
    if (posToMove < 0 || posToMove >= kPages || !rectTransform) return;
    ntParm.Ease(easyType);
    // The target goes into a copy, which leaves the shared ntParm with its easing only. Page 2 at
    // a width of 800 gives x = -1600.
    NightTweenParams snap = ntParm;
    snap.Property(NTPropType::rectTransformAnchoredPosition,
                  engine::Vector2{-static_cast<float>(posToMove) * width, 0.0f});
    NightTween::Create(&rectTransform->gameObject(), timeNT, snap);
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) SetBall(i, i == posToMove, true);
}

// Unlike moveTo, a bad index does not return early: the strip stays where it is but the dots are
// still redrawn, so -1 dims them all.
void MenuSlider::moveToFast(int posToMove) {
    Init();
    const bool valid = posToMove >= 0 && posToMove < kPages;
    if (valid && rectTransform)
        rectTransform->setAnchoredPosition({-static_cast<float>(posToMove) * width, 0.0f});
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) SetBall(i, i == posToMove, false);
}

}  // namespace game
