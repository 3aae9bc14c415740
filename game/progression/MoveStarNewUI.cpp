/*
 * Flies a star picture from a start rectangle to a target and then lets the target's own picture
 * take over. Test stores the target and starts Fly, which either glides there frame by frame or
 * jumps, depending on onceMove and the saved value. Arrive and Finish close the sequence, and
 * DisableStar runs the same two steps early, so both endings leave the same state.
 */
#include "game/progression/MoveStarNewUI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/AppPrefs.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenParams.h"

ORVIK_REGISTER_COMPONENT(game::MoveStarNewUI, "MoveStarNewUI", s) {
    using game::MoveStarNewUI;
    s.field("speed", &MoveStarNewUI::speed)
        .field("beginPosition", &MoveStarNewUI::beginPosition)
        .field("thisRect", &MoveStarNewUI::thisRect)
        .field("starGoTransform", &MoveStarNewUI::starGoTransform)
        .field("onceMove", &MoveStarNewUI::onceMove)
        .method("DisableStar", &MoveStarNewUI::DisableStar);
}

namespace game {

namespace {

constexpr float kGrowSeconds = 1.5f;
constexpr float kShowSeconds = 1.5f;
constexpr float kStarArrivedWithin = 0.1f;

// Only the animator and image are switched; the object stays active, and either component may be
// absent.
void SetPicture(engine::SceneObject& obj, bool on) {
    if (auto* a = obj.GetComponent<engine::Animator>()) a->SetEnabled(on);
    if (auto* i = obj.GetComponent<engine::Image>()) i->SetEnabled(on);
}

}  // namespace

void MoveStarNewUI::ShowStar(bool on) { SetPicture(gameObject(), on); }

void MoveStarNewUI::SetChildren(bool on) {
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(on);
}

void MoveStarNewUI::Test(engine::RectTransform* starToGo) {
    if (!starToGo) {
        engine::Log::Warning("MoveStarNewUI " + gameObject().path() + ": no target to fly to");
        return;
    }
    if (!thisRect) thisRect = gameObject().GetComponent<engine::RectTransform>();
    if (beginPosition) beginPosition->gameObject().SetActive(true);
    starGoTransform = starToGo;
    starToGo->gameObject().SetActive(true);
    gameObject().SetActive(true);
    // A flight still under way is stopped first, otherwise two routines would move the same star
    // towards different targets.
    if (routine.running()) StopRoutine(routine);
    routine = StartRoutine(Fly(starToGo));
}

engine::Routine MoveStarNewUI::Fly(engine::Ref<engine::RectTransform> target) {
    const std::string key = gameObject().name();
    // 1.
    if (AppPrefs::GetInt(key, 0) == 1) onceMove = true;
    SetChildren(false);
    ShowStar(false);
    co_await engine::Wait::EndOfFrame();
    // 2.
    if (beginPosition && thisRect) {
        transform().setPosition(beginPosition->transform().position());
        beginSize_ = beginPosition->sizeDelta();
        thisRect->setSizeDelta(beginSize_);
    }
    transform().setLocalScale({1, 1, 1});
    co_await engine::Wait::EndOfFrame();
    // The target may have disappeared during the two waits, so it is tested again before its
    // components are touched.
    if (!target) co_return;
    // 3.
    if (auto* a = target->gameObject().GetComponent<engine::Animator>()) a->SetEnabled(false);
    if (beginPosition) beginPosition->gameObject().SetActive(false);
    // Saved before the glide begins, so a flight that is cut short still counts as shown.
    if (!AppPrefs::HasKey(key)) AppPrefs::SetInt(key, 1);
    if (onceMove) {
        transform().setPosition(target->transform().position());
        if (thisRect) thisRect->setSizeDelta(target->sizeDelta());
    } else {
        onceMove = true;
        ShowStar(true);
        // Growth runs beside the movement and has its own fixed time. At 400 units per second a
        // 600 unit path also takes 1.5 s; on a longer one the star reaches full size before it
        // lands.
        NightTween::Create(&gameObject(), kGrowSeconds,
                           NightTweenParams::New().Property(NTPropType::rectTransformSizeDelta,
                                                            target->sizeDelta()));
        // 4.
        while (target) {
            // Both positions are read again each frame, so a target that moves is followed.
            // Arrival is judged per axis, which means an offset of 0.1 on both x and y already
            // ends the loop.
            const engine::Vector3 at = transform().position();
            const engine::Vector3 to = target->transform().position();
            if (std::fabs(to.x - at.x) <= kStarArrivedWithin &&
                std::fabs(to.y - at.y) <= kStarArrivedWithin)
                break;
            const float dx = to.x - at.x;
            const float dy = to.y - at.y;
            const float dist = std::sqrt(dx * dx + dy * dy);
            // The step follows frame time, so the pace does not depend on frame rate. With speed
            // 400 and a 0.02 s frame it is 8 units; for dx 30 and dy 40 the distance is 50 and the
            // star moves 4.8 and 6.4. A remainder of 8 or less lands exactly on the target instead
            // of overshooting.
            const float step = speed * engine::Time::deltaTime();
            if (dist <= step) {
                transform().setPosition({to.x, to.y, 0.0f});
            } else {
                transform().setPosition({at.x + dx / dist * step, at.y + dy / dist * step, 0.0f});
            }
            co_await engine::Wait::NextFrame();
        }
    }
    // 5.
    Arrive();
    co_await engine::Wait::Seconds(kShowSeconds);
    // 6.
    Finish();
}

// The target's animator, switched off at the start of the flight, comes back on here together with
// its image, just as the star's own picture goes off and its children appear.
void MoveStarNewUI::Arrive() {
    if (starGoTransform) SetPicture(starGoTransform->gameObject(), true);
    ShowStar(false);
    SetChildren(true);
}

void MoveStarNewUI::Finish() {
    SetChildren(false);
    ShowStar(false);
    if (thisRect) thisRect->setSizeDelta(beginSize_);
    transform().setLocalScale({1, 1, 1});
    // The handle and target are dropped so that the next Test starts with nothing left from this
    // flight.
    routine.reset();
    starGoTransform.reset();
    gameObject().SetActive(false);
}

void MoveStarNewUI::DisableStar() {
    // The routine is stopped before the shared steps, so it cannot resume and run them again.
    // Arrive has to precede Finish, which clears the target that Arrive reveals.
    if (routine.running()) StopRoutine(routine);
    Arrive();
    Finish();
}

}  // namespace game
