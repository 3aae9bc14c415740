/*
 * Runs the opening sequence of the boss fight as one timed coroutine. It takes control away from
 * the characters, turns the camera, activates the boss, changes the deck and then waits on two
 * conditions: a cannon ball being active, and startBattle being set. Only after both does the
 * player get input back. OnEnable fetches the shared objects from GameMaster that the sequence
 * works on, so it has to run before StartBossPirata.
 */
#include "game/characters/BossPirataTrigger.h"

#include "engine/analytics/Analytics.h"
#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundController.h"
#include "game/characters/BossPirata.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/EventClick.h"
#include "game/movement/FocusPoint.h"
#include "game/movement/PlayerController.h"
#include "game/progression/ChavesCountUI.h"
#include "game/puzzles/InputAccelerometer.h"

namespace game {

// mouseTarget, boundCamera and canvas are copies of GameMaster's references, taken on each enable.
// Without a GameMaster they keep their former values, and ActiveBossPirata ends at once.
void BossPirataTrigger::OnEnable() {
    gm = GameMaster::Instance();
    if (gm) {
        mouseTarget = gm->targetPlayer;
        boundCamera = gm->boundCamera;
        canvas = gm->mainCanvas;
    }
    focusPoint = gameObject().GetComponent<FocusPoint>();
    // The key panel is the object carrying the backpack.
    if (ChavesCountUI* backpack = ChavesCountUI::chavesCount.get())
        pnChaves = &backpack->gameObject();
}

// Returns without waiting for the sequence, which goes on over the following frames.
void BossPirataTrigger::StartBossPirata() { StartRoutine(ActiveBossPirata()); }

// Looks up the active character on each call and does nothing if there is no character, controller
// or animator.
void BossPirataTrigger::CharacterAnim(const char* param, bool value) {
    engine::SceneObject* c = gm ? gm->activatedPlayer.get() : nullptr;
    auto* pc = c ? c->GetComponent<PlayerController>() : nullptr;
    if (pc && pc->anim) pc->anim->SetBool(param, value);
}

// The fixed waits add up: the camera turns after 1 second, the boss arrives at 3 and is told to
// fire at 5. From there the length depends on the two polling loops.
engine::Routine BossPirataTrigger::ActiveBossPirata() {
    if (!gm) co_return;
    Events* events = gm->events.get();
    engine::Analytics::events().LogEvent("Boss", engine::AnalyticsService::kParameterGroupId,
                                         "Boss_2_start");
    if (events) events->bossPirata = true;
    // Tilt input goes off on both characters, not just the active one; a missing character is
    // skipped.
    for (engine::SceneObject* c : {gm->playerOrvik.get(), gm->playerLunessa.get()}) {
        if (!c) continue;
        if (auto* tilt = c->GetComponent<InputAccelerometer>()) tilt->SetEnabled(false);
    }
    CharacterAnim("accelerometer", false);
    CharacterAnim("cantMove", true);
    if (auto* pc =
            gm->activatedPlayer ? gm->activatedPlayer->GetComponent<PlayerController>() : nullptr;
        pc && pc->anim)
        pc->anim->SetTrigger("surpreso");
    if (events) events->CanMovePlayer(false);
    if (gm->soundController) gm->soundController->ChangeMusic(true);
    if (gm->btListaLivros) gm->btListaLivros->SetEnabled(false);
    if (pnChaves) pnChaves->SetActive(false);
    if (mouseTarget) mouseTarget->SetActive(false);
    engine::Log::Debug("BossPirataTrigger " + name() + ": the fight starts");

    co_await engine::Wait::Seconds(1.0f);
    engine::Log::Debug("BossPirataTrigger " + name() + ": the camera turns to the boss");
    // The focus routine is started on events and not awaited, so the camera moves while this
    // coroutine runs its own 2 second wait. focusPos is read before focusPoint is disabled.
    if (events && focusPoint) events->StartRoutine(events->Focus(true, focusPoint->focusPos));
    if (focusPoint) focusPoint->SetEnabled(false);
    if (gm->evntClick) gm->evntClick->blockClick = true;

    co_await engine::Wait::Seconds(2.0f);
    engine::Log::Debug("BossPirataTrigger " + name() + ": the boss arrives");
    // The boss object is inactive until here, so it is activated before its arrival clip is
    // played.
    if (bossPirata) {
        bossPirata->gameObject().SetActive(true);
        bossPirata->PlayAudio(BossPirata::kClipArrives);
    }
    if (gm->cameraShake) gm->cameraShake->ShakeWithStrength(1.0f);
    if (ponte) ponte->SetActive(false);
    if (block) block->SetActive(true);
    // The scan comes after ponte is removed and block is put in place, so that the walkable area
    // is worked out from the changed deck.
    if (auto* nav = scene().findSystem<engine::PathfindingService>()) nav->Scan();

    co_await engine::Wait::Seconds(2.0f);
    if (bossPirata) bossPirata->shotFire = true;
    // Holds the camera on the boss until a ball exists and is active. The boss is tested on every
    // pass, so the loop also ends if the reference becomes empty.
    while (bossPirata && !(bossPirata->bolaCanhao && bossPirata->bolaCanhao->activeSelf()))
        co_await engine::Wait::NextFrame();

    if (events) events->StartRoutine(events->Focus(false, engine::Vector3{}));
    // The new limits are set before the timed focus on maxCameraPos begins, so the camera is
    // already bounded to the battle area when it heads there.
    if (boundCamera) {
        boundCamera->maxCameraPos = maxCameraPos;
        boundCamera->minCameraPos = minCameraPos;
    }
    if (events) events->StartRoutine(events->FocusTimed(kBattleFocusSeconds, maxCameraPos));
    if (boundCamera) boundCamera->ChangeZoomFunct(cameraZoom, 0.0f);

    while (!startBattle) co_await engine::Wait::NextFrame();
    CharacterAnim("cantMove", false);
    // blockSleep is set on both characters, so it also holds for the one that is not active now.
    for (engine::SceneObject* c : {gm->playerOrvik.get(), gm->playerLunessa.get()}) {
        if (auto* pc = c ? c->GetComponent<PlayerController>() : nullptr) pc->blockSleep = true;
    }
    if (mouseTarget) mouseTarget->SetActive(true);
    if (gm->evntClick) gm->evntClick->blockClick = false;
    if (events) events->CanMovePlayer(true);

    co_await engine::Wait::Seconds(3.0f);
    if (boundCamera) boundCamera->focusing = true;
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BossPirataTrigger, "BossPirataTrigger", s) {
    using T = game::BossPirataTrigger;
    // startBattle is registered along with the scene settings although the sequence polls it at
    // run time. References filled by OnEnable, such as gm and boundCamera, are not registered.
    s.field("bossPirata", &T::bossPirata)
        .field("ponte", &T::ponte)
        .field("block", &T::block)
        .field("minCameraPos", &T::minCameraPos)
        .field("maxCameraPos", &T::maxCameraPos)
        .field("cameraZoom", &T::cameraZoom)
        .field("startBattle", &T::startBattle)
        .method("StartBossPirata", &T::StartBossPirata);
}
