/*
 * Plays a looping demonstration until an item changes world, then shows a short arrival scene and
 * gives control back. OnEnable takes the locks, starts StartTutorial and puts Resume on the game
 * master's list. Resume polls the item's world and, once it is no longer Dinossauro, stops the
 * loop and starts DisableTutorial, which ends by disabling the component. Both routines share the
 * hand (maoUI, maoRect) and the fade clock elapsed_, so they must never run side by side.
 */
#include "game/guidance/TutorialDinossauroMao.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/HintGuard.h"
#include "game/guidance/Tips.h"
#include "game/guidance/TutorialAcelerometer.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/PlayerController.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/InputAccelerometer.h"

ORVIK_REGISTER_COMPONENT(game::TutorialDinossauroMao, "TutorialDinossauroMao", s) {
    using T = game::TutorialDinossauroMao;
    // The strings are the keys under which scene data finds these fields, so renaming one needs
    // the same change in the data. Fields filled at run time, such as gm, maoUI and init, are left
    // out on purpose.
    s.field("speed", &T::speed)
        .field("colorAlpha", &T::colorAlpha)
        .field("blockArea", &T::blockArea)
        .field("objWorld", &T::objWorld)
        .field("objUI", &T::objUI)
        .field("desafioPlantaObj", &T::desafioPlantaObj)
        .field("maoSprite", &T::maoSprite)
        .field("CanvasRect", &T::CanvasRect)
        .field("mochilaRect", &T::mochilaRect)
        .field("medievalRect", &T::medievalRect)
        .field("btLivros", &T::btLivros)
        .field("chaveObjWorld", &T::chaveObjWorld)
        .field("cadeadoPlantaTips", &T::cadeadoPlantaTips)
        .field("tutorialAcelerometer", &T::tutorialAcelerometer)
        .field("chavesObjs", &T::chavesObjs)
        .field("dropItemWorld", &T::dropItemWorld)
        .field("objDropado", &T::objDropado)
        .field("actve", &T::actve);
}

namespace game {

using engine::Vector2;
using engine::Vector3;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

constexpr float kHandClosedScale = 0.7f;
// In canvas units, unlike the scale above. The carry stops within this distance and then snaps to
// the target.
constexpr float kHandArrived = 0.1f;
constexpr float kSentItemWakeDistance = 10.0f;
constexpr float kArrivalShakeMagnitude = 2.0f;
constexpr float kArrivalShakeRoughness = 8.0f;
constexpr float kArrivalShakeFadeSeconds = 0.5f;
// The point of the picture that lands on a canvas position: 35 percent from its left edge, at its
// top.
const Vector2 kHandPivot{0.35f, 1.0f};

// Tests before the first wait, so a condition that is already false costs no frame. The condition
// is taken by value and lives in the coroutine, which keeps a lambda's captures alive between
// frames.
template <class F>
engine::Routine WaitWhileHint(F condition) {
    while (condition()) co_await NextFrame();
}

}  // namespace

// An unset chaveObjWorld also answers false, so OnEnable then takes no locks and registers
// nothing.
bool TutorialDinossauroMao::ItemInDinossauro() const {
    return chaveObjWorld && chaveObjWorld->worldNow == WORLD::Dinossauro;
}

engine::Image* TutorialDinossauroMao::HandImage() const {
    return maoUI ? maoUI->GetComponent<engine::Image>() : nullptr;
}

void TutorialDinossauroMao::SetHandAlpha(float a) {
    if (engine::Image* image = HandImage()) image->color.a = a;
}

// The viewport runs from 0 to 1, while the result counts from the canvas centre. On a canvas 1000
// wide, a viewport x of 0.75 gives 750 - 500 = 250. With no camera the viewport is taken as 0.5,
// 0.5, which gives the centre.
Vector2 TutorialDinossauroMao::PosWorldInCavas(float x, float y) {
    const engine::Camera* cam = gm && gm->cam ? gm->cam.get() : nullptr;
    const Vector3 viewport = cam ? cam->WorldToViewportPoint({x, y, 0}) : Vector3{0.5f, 0.5f, 0};
    ViewportPosition = {viewport.x, viewport.y};
    const engine::Rect canvas = CanvasRect ? CanvasRect->rect() : engine::Rect{};
    WorldObject_ScreenPosition = {viewport.x * canvas.width - canvas.width * 0.5f,
                                  viewport.y * canvas.height - canvas.height * 0.5f};
    return WorldObject_ScreenPosition;
}

// For rectangles that are already part of the interface: their world position only needs
// converting to the canvas's local space, with no camera involved. PosWorldInCavas is the
// counterpart for points in the game world.
Vector2 TutorialDinossauroMao::CanvasPositionOf(const engine::RectTransform& rect) const {
    if (!CanvasRect) return {};
    const Vector3 world = rect.transform().position();
    return CanvasRect->WorldToLocal({world.x, world.y});
}

// Switches touch and tilt together, so that an item cannot be used by one while the other is
// locked. Empty entries and items lacking either component are passed over.
void TutorialDinossauroMao::SetItemsInput(bool on) {
    for (const auto& obj : chavesObjs) {
        if (!obj) continue;
        if (auto* collider = obj->GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
        if (auto* tilt = obj->GetComponent<InputAccelerometer>()) tilt->SetEnabled(on);
    }
}

void TutorialDinossauroMao::SetOrvikTilt(bool on) {
    if (!gm || !gm->playerOrvik) return;
    if (auto* tilt = gm->playerOrvik->GetComponent<InputAccelerometer>()) tilt->SetEnabled(on);
}

// Sets only the animator's flag; the movement lock itself goes through CanMovePlayer on the events
// object. Both routines therefore change the two as a pair.
void TutorialDinossauroMao::SetCantMove(bool on) {
    if (!gm || !gm->playerOrvik) return;
    if (auto* controller = gm->playerOrvik->GetComponent<PlayerController>();
        controller && controller->anim)
        controller->anim->SetBool("cantMove", on);
}

// The pathfinding grid reflects the colliders present at scan time, so this has to follow each
// switch of blockArea.
void TutorialDinossauroMao::Rescan() { scene().system<engine::PathfindingService>().Scan(); }

// One-time setup behind the init flag: enabling the component again neither makes a second hand
// nor repeats the input locks at the end.
void TutorialDinossauroMao::Init() {
    if (init) return;
    init = true;
    gm = GameMaster::Instance();
    if (gm) uiController = gm->uiController;
    if (!objUI && CanvasRect) {
        engine::SceneObject* hand = scene().CreateObject("maoUI", &CanvasRect->transform());
        auto* rect = hand->AddComponent<engine::RectTransform>();
        // Centre anchors make anchoredPosition count from the middle of the canvas, the same
        // origin PosWorldInCavas produces.
        rect->setAnchors({0.5f, 0.5f});
        rect->setPivot(kHandPivot);
        rect->setLocalScale({1, 1, 1});
        auto* image = hand->AddComponent<engine::Image>();
        image->sprite = maoSprite;
        image->preserveAspect = true;
        // The default colour has alpha 0, so the hand stays invisible until FadeHand(true) runs.
        image->color = colorAlpha;
        // The hand passes over buttons and must not catch the touches meant for them.
        image->raycastTarget = false;
        if (maoSprite) image->SetNativeSize();
        if (objWorld) {
            const Vector3 at = objWorld->transform().position();
            rect->setAnchoredPosition(PosWorldInCavas(at.x, at.y));
        }
        hand->transform().setLocalEulerAngles({0, 0, -90});
        // Moves the hand two places back among the canvas's children, never below the first: index
        // 5 becomes 3, index 1 becomes 0.
        hand->transform().SetSiblingIndex(std::max(0, hand->transform().GetSiblingIndex() - 2));
        maoUI = hand;
        maoRect = rect;
    }
    SetItemsInput(false);
    if (btLivros) btLivros->SetEnabled(false);
}

void TutorialDinossauroMao::OnEnable() {
    if (!ItemInDinossauro()) return;
    // Comes before the other steps because it fills gm, which they read.
    Init();
    SetOrvikTilt(false);
    if (desafioPlantaObj) desafioPlantaObj->SetActive(false);
    if (cadeadoPlantaTips) cadeadoPlantaTips->SetEnabled(false);
    if (tutorialAcelerometer) tutorialAcelerometer->SetEnabled(false);
    if (gm && gm->events) gm->events->tutorialStart = true;
    if (blockArea) blockArea->SetActive(true);
    Rescan();
    StartRoutine(StartTutorial());
    if (gm) gm->Resume.Add(*this, &TutorialDinossauroMao::Resume);
}

void TutorialDinossauroMao::OnDisable() {
    if (gm) gm->Resume.Remove(*this, &TutorialDinossauroMao::Resume);
}

// Lasts one second, since elapsed_ counts seconds and is used directly as the alpha: after 0.25 s
// a fade in stands at 0.25 and a fade out at 0.75. The alpha is written before the exit test, so
// the final value is exactly 1 or 0.
engine::Routine TutorialDinossauroMao::FadeHand(bool in) {
    elapsed_ = 0.0f;
    while (true) {
        elapsed_ += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed_);
        SetHandAlpha(in ? t : 1.0f - t);
        if (t >= 1.0f) co_return;
        co_await NextFrame();
    }
}

// Loops with no end of its own while the item stays in Dinossauro. Normally Resume cuts it off in
// the middle of a step, so nothing that has to be undone may rely on this routine finishing.
engine::Routine TutorialDinossauroMao::StartTutorial() {
    // 1.
    if (gm && gm->events) gm->events->CanMovePlayer(false);
    SetCantMove(true);
    if (objWorld) {
        if (auto* tilt = objWorld->GetComponent<InputAccelerometer>()) tilt->SetEnabled(false);
    }
    elapsed_ = 0.0f;
    co_await Seconds(1.0f);
    // 2.
    while (!actve) {
        // Either signal ends the wait: actve set from outside, or the finished text, which is then
        // recorded in actve.
        if (PrecedingTextDone(gm ? gm->events.get() : nullptr, kPrecedingText)) {
            actve = true;
            break;
        }
        co_await NextFrame();
    }
    // 3.
    while (true) {
        // Without a hand there is nothing to animate. This happens when objUI was set or there is
        // no canvas, and the locks then stay until Resume sees the item leave.
        if (!ItemInDinossauro() || !maoRect) co_return;
        const Vector3 item = objWorld ? objWorld->transform().position() : Vector3{};
        // Measured once per cycle, so the hand does not follow an item or camera that moves during
        // the animation.
        const Vector2 itemOnCanvas = PosWorldInCavas(item.x, item.y);
        if (mochilaRect) maoRect->setAnchoredPosition(CanvasPositionOf(*mochilaRect));
        auto* chave = objWorld ? objWorld->GetComponent<ChaveClass>() : nullptr;
        engine::SpriteRenderer* sprite = chave ? chave->returnSpriteRenderer() : nullptr;
        // While the item's sprite is hidden, the hand waits at mochilaRect and the positions are
        // taken afresh each frame. An item with no ChaveClass or sprite goes straight on.
        if (sprite && !sprite->gameObject().activeInHierarchy()) {
            co_await NextFrame();
            continue;
        }
        maoRect->setAnchoredPosition(itemOnCanvas);
        // 5.
        co_await FadeHand(true);
        co_await Seconds(1.0f);
        // 6. Closes on the item.
        while (maoRect && maoRect->localScale().x > kHandClosedScale) {
            const Vector3 s = maoRect->localScale();
            // Both axes shrink as one vector, so the way from 1 to 0.7 is 0.3 * 1.41, or about
            // 0.42: at speed 1 the hand closes in about 0.42 s.
            const Vector2 to =
                Vector2::MoveTowards({s.x, s.y}, {kHandClosedScale, kHandClosedScale},
                                     speed * engine::Time::deltaTime());
            maoRect->setLocalScale({to.x, to.y, s.z});
            co_await NextFrame();
        }
        co_await Seconds(1.0f);
        co_await Seconds(1.0f);
        // 7. Carries it to the medieval entry.
        if (medievalRect) {
            const Vector2 target = CanvasPositionOf(*medievalRect);
            // The same speed drives this trip in canvas units per second. At speed 200 a trip of
            // 400 units takes 2 s, while closing the hand takes a single frame, so tuning one
            // changes the other.
            while (maoRect &&
                   Vector2::Distance(maoRect->anchoredPosition(), target) > kHandArrived) {
                maoRect->setAnchoredPosition(Vector2::MoveTowards(
                    maoRect->anchoredPosition(), target, speed * engine::Time::deltaTime()));
                co_await NextFrame();
            }
            if (maoRect) maoRect->setAnchoredPosition(target);
        }
        co_await Seconds(1.0f);
        // 8. Opens over it.
        while (maoRect && maoRect->localScale().x < 1.0f) {
            const Vector3 s = maoRect->localScale();
            const Vector2 to =
                Vector2::MoveTowards({s.x, s.y}, {1, 1}, speed * engine::Time::deltaTime());
            maoRect->setLocalScale({to.x, to.y, s.z});
            co_await NextFrame();
        }
        // 9.
        if (medievalRect) {
            if (auto* button = medievalRect->gameObject().GetComponent<UiWorldButton>()) {
                button->sended = true;
                button->Bump(true);
            }
        }
        co_await Seconds(1.0f);
        // 10-11.
        co_await FadeHand(false);
        if (chave) chave->minDistPlayer = kSentItemWakeDistance;
        // Off since Init; it comes on once the hand has shown the whole move, and stays on in
        // later cycles.
        if (btLivros) btLivros->SetEnabled(true);
        co_await Seconds(3.0f);
        // 12. The next cycle starts open.
        if (maoRect) maoRect->setLocalScale({1, 1, 1});
    }
}

// The old routines are stopped first; the other way round, StopAllRoutines would also end the new
// one.
void TutorialDinossauroMao::Resume() {
    if (ItemInDinossauro()) return;
    StopAllRoutines();
    StartRoutine(DisableTutorial());
    // Off the list at once, or the next frame would stop DisableTutorial and start it again from
    // the top.
    if (gm) gm->Resume.Remove(*this, &TutorialDinossauroMao::Resume);
}

// Waits for the item to settle, visits the arrival place with the camera, comes back and then
// releases the locks. Each part is optional: a missing fade, camera or drop point skips its steps,
// and the release at the end still runs.
engine::Routine TutorialDinossauroMao::DisableTutorial() {
    CameraFade* fade = gm ? gm->cameraFade.get() : nullptr;
    // 1. The item has left for its slot.
    if (objWorld && objWorld->transform().parent() == &transform())
        co_await WaitWhileHint(
            [this] { return objWorld && objWorld->transform().parent() == &transform(); });
    auto* place = objWorld ? objWorld->GetComponent<ChavePosition>() : nullptr;
    co_await WaitWhileHint([place] { return place && place->changingWorld; });
    // 2-3. Where it arrived, behind a fade.
    if (fade) fade->StartFadeOut();
    if (dropItemWorld) {
        dropItemWorld->SetActive(true);
        std::string error;
        auto prefab =
            engine::Engine::current().resources().Load<engine::Prefab>(kArrivalScenery, error);
        // A failed load is only logged; the scene goes on without the scenery, because the locks
        // still have to be released.
        if (prefab) {
            engine::Instantiate(prefab, &dropItemWorld->transform());
        } else {
            engine::Log::Error("TutorialDinossauroMao " + gameObject().path() + ": " + error);
        }
    }
    // 4.
    BoundCamera* follow = gm ? gm->boundCamera.get() : nullptr;
    engine::Transform* rig = gm && gm->camFather ? &gm->camFather->transform() : nullptr;
    // Limits and position are saved before the camera is moved, as the return trip restores them
    // from here.
    const Vector3 minBefore = follow ? follow->minCameraPos : Vector3{};
    const Vector3 maxBefore = follow ? follow->maxCameraPos : Vector3{};
    const Vector3 camBefore = rig ? rig->position() : Vector3{};
    const Vector3 drop = dropItemWorld ? dropItemWorld->transform().position() : camBefore;
    // Only x and y come from the drop point. With the drop at (40, 5, 0) and the camera at z -10,
    // the target is (40, 5, -10), so the camera keeps its depth.
    const Vector3 target{drop.x, drop.y, camBefore.z};
    // 5.
    if (fade) co_await WaitWhileHint([fade] { return fade->alpha() < 1.0f; });
    // Reached with the screen dark, so the jump is not seen. Equal lower and upper limits leave
    // the camera a single allowed point and keep it from following the player.
    if (follow) {
        follow->minCameraPos = target;
        follow->maxCameraPos = target;
    }
    if (rig) rig->setPosition(target);
    // 6.
    if (fade) co_await WaitWhileHint([fade] { return fade->alpha() > 0.0f; });
    // 7-8.
    if (objDropado) {
        if (auto* anim = objDropado->GetComponent<engine::Animator>()) anim->SetEnabled(true);
    }
    co_await Seconds(0.3f);
    if (gm && gm->cameraShake)
        gm->cameraShake->ShakeOnce(kArrivalShakeMagnitude, kArrivalShakeRoughness,
                                   kArrivalShakeFadeSeconds, kArrivalShakeFadeSeconds);
    co_await Seconds(3.0f);
    // 9. Back to the child.
    if (fade) {
        // Nothing here asks for a fade back in: both trips count on the fade clearing by itself
        // after it has turned dark.
        fade->StartFadeOut();
        co_await WaitWhileHint([fade] { return fade->alpha() < 1.0f; });
    }
    if (follow) {
        follow->minCameraPos = minBefore;
        follow->maxCameraPos = maxBefore;
    }
    if (rig) rig->setPosition(camBefore);
    if (fade) co_await WaitWhileHint([fade] { return fade->alpha() > 0.0f; });
    // 10.
    if (blockArea) blockArea->SetActive(false);
    Rescan();
    // 11.
    if (HandImage()) co_await FadeHand(false);
    // The loop may have been cut off at any scale or position, so the hand is removed rather than
    // reset. Clearing both references makes later hand calls do nothing.
    if (maoUI) {
        maoUI->SetActive(false);
        scene().Destroy(maoUI.get());
        maoUI.reset();
        maoRect.reset();
    }
    // 12-14.
    if (gm && gm->events) gm->events->CanMovePlayer(true);
    if (btLivros) btLivros->SetEnabled(true);
    if (desafioPlantaObj) desafioPlantaObj->SetActive(true);
    if (cadeadoPlantaTips) cadeadoPlantaTips->SetEnabled(true);
    if (tutorialAcelerometer) tutorialAcelerometer->SetEnabled(true);
    SetOrvikTilt(true);
    SetCantMove(false);
    SetItemsInput(true);
    if (gm && gm->events) gm->events->tutorialStart = false;
    // Last, so that every lock is released before the component goes off.
    SetEnabled(false);
}

}  // namespace game
