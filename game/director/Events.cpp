/*
 * Moves the player through doors, worlds, character switches, camera focus and tutorial texts,
 * holding back movement meanwhile. Shared references come from the game master through
 * TakeReferences, so many entry points work before Start has run. changeScene keeps doors shut:
 * ChangeScene and CanMovePlayer(false) set it, UpdateCameraPos and CanMovePlayer(true) clear it. A
 * tutorial text goes from CallTutorial to ShowText to HideTextTutorial, and SkipTutorial reads the
 * stage from the handles showTutorial and hideTutorial. Analytics calls queue up until the service
 * can take them.
 */
#include "game/director/Events.h"

#include <string>
#include <utility>

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/guidance/TutorialDinossauroMao.h"
#include "game/guidance/TutorialGame.h"
#include "game/guidance/TutorialMedievalMao.h"
#include "game/localization/LanguageManager.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/movement/PlayerController.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenParams.h"
#include "game/ui/EndGameRefs.h"
#include "game/ui/UIController.h"

ORVIK_REGISTER_COMPONENT(game::Events, "Events", s) {
    using T = game::Events;
    // The characters, the camera and the walk target aren't listed, because TakeReferences fills
    // them from the game master.
    s.field("personagemTutorial", &T::personagemTutorial)
        .field("orvikTutorial", &T::orvikTutorial)
        .field("lunessaTutorial", &T::lunessaTutorial)
        .field("painelTutorial", &T::painelTutorial)
        .field("caixaTutorial", &T::caixaTutorial)
        .field("clipTextNormal", &T::clipTextNormal)
        .field("clipTextFast", &T::clipTextFast)
        .field("timeTutorial", &T::timeTutorial)
        .field("endGameRefs", &T::endGameRefs)
        .field("medalhaoCompleto", &T::medalhaoCompleto)
        .field("changeScene", &T::changeScene)
        .field("endGame", &T::endGame)
        .field("endGameStarted", &T::endGameStarted)
        .field("tutorialStart", &T::tutorialStart)
        .field("bossMedieval", &T::bossMedieval)
        .field("bossPirata", &T::bossPirata)
        .field("lockFocus", &T::lockFocus)
        .method("ChangeCharacter", &T::ChangeCharacter)
        .method("CatchChave", &T::CatchChave)
        .method("Tutorial", &T::Tutorial)
        .method("SkipTutorial", &T::SkipTutorial)
        .method("StopCoroutines", &T::StopCoroutines)
        .method("DEBUG_CALL_STARTENDGAMECG", &T::DEBUG_CALL_STARTENDGAMECG)
        .method("DEBUG_CALL_PREPAREENDGAME", &T::DEBUG_CALL_PREPAREENDGAME);
}

namespace game {

using engine::Vector3;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

constexpr int kEffectArrive = 0;
constexpr int kEffectLeaveThroughBook = 2;
// DemoStart reads the same key to choose the world it starts in, so the two spellings must stay
// alike.
constexpr const char* kWorldNowKey = "_worldNow_";
constexpr float kPanelSlideSeconds = 1.0f;
constexpr float kTypeSeconds = 0.03f;
constexpr float kTypeFastSeconds = 0.01f;

}  // namespace

void Events::Start() {
    TakeReferences();
    if (painelTutorial && !caixaTutorial)
        caixaTutorial = painelTutorial->GetComponentInChildren<engine::Text>(true);
}

void Events::TakeReferences() {
    // A set gm marks the work as done. While there is no game master each call tries again; after
    // the first success the copies stay as they are, even if the game master's own fields change
    // later.
    if (gm) return;
    gm = GameMaster::Instance();
    if (!gm) return;
    playerOrvik = gm->playerOrvik;
    playerLunessa = gm->playerLunessa;
    boundCamera = gm->boundCamera;
    cameraFade = gm->cameraFade;
    if (gm->targetPlayer) targetMover = gm->targetPlayer->GetComponent<TargetMover_Touch>();
    if (playerOrvik) {
        orvikDestinationSetter = playerOrvik->GetComponent<engine::DestinationSetter>();
        orvikAILerp = playerOrvik->GetComponent<AILerp_Modify>();
        orvikPlayerController = playerOrvik->GetComponent<PlayerController>();
    }
    if (playerLunessa) {
        lunessaDestinationSetter = playerLunessa->GetComponent<engine::DestinationSetter>();
        lunessaAILerp = playerLunessa->GetComponent<AILerp_Modify>();
        lunessaPlayerController = playerLunessa->GetComponent<PlayerController>();
    }
}

engine::SceneObject* Events::ActiveCharacter() const {
    // The second character is the fallback and isn't checked for being active, so the result can
    // be a hidden object or null. ActiveFollower and ActiveController use the same test, which
    // keeps character, follower and controller of one call together.
    if (playerOrvik && playerOrvik->activeSelf()) return playerOrvik.get();
    return playerLunessa.get();
}

AILerp_Modify* Events::ActiveFollower() const {
    if (playerOrvik && playerOrvik->activeSelf()) return orvikAILerp.get();
    return lunessaAILerp.get();
}

PlayerController* Events::ActiveController() const {
    if (playerOrvik && playerOrvik->activeSelf()) return orvikPlayerController.get();
    return lunessaPlayerController.get();
}

void Events::SetRaycasters(bool on) {
    if (!gm) return;
    if (gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(on);
    if (gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(on);
}

void Events::SetTapToWalk(bool on) {
    if (targetMover) targetMover->onlyOnDoubleClick = on;
}

void Events::SetPictureCameraLock(bool on) {
    if (gm && gm->evntClick && gm->evntClick->currentObjectUI)
        gm->evntClick->currentObjectUI->lockCamera = on;
}

void Events::PlaceTarget(Vector3 position) {
    // The target object and its mover are told separately, since either can be missing.
    if (gm && gm->targetPlayer) gm->targetPlayer->transform().setPosition(position);
    if (targetMover) targetMover->UpdatePosition(position);
}

void Events::SearchActivePath() {
    engine::SceneObject* character = ActiveCharacter();
    AILerp_Modify* follower = ActiveFollower();
    if (!character || !follower) return;
    // The follower gets the target's present position before the search, so that the path leads to
    // where PlaceTarget has just put it and not to an earlier destination.
    if (auto* setter = character->GetComponent<engine::DestinationSetter>()) {
        if (setter->target) follower->setDestination(setter->target->position());
    }
    follower->SearchPath();
}

// ---- Movement lock ----

void Events::CanMovePlayer(bool actv) {
    TakeReferences();
    // Only this flag and the tap setting depend on actv. The rest brings the character to a
    // standstill either way: the target goes to its own position, the walk animation ends and both
    // followers get canMove = false. After CanMovePlayer(true) the followers therefore stay still
    // until something sets canMove again.
    changeScene = !actv;
    SetTapToWalk(actv);

    if (engine::SceneObject* character = ActiveCharacter()) {
        PlaceTarget(character->transform().position());
    }
    if (PlayerController* controller = ActiveController(); controller && controller->anim) {
        controller->anim->SetBool("moving", false);
        controller->anim->SetFloat("direction", 0.0f);
    }
    // The picture's camera lock is released while `focusing` still tells that a focus was running;
    // the last line of this method may clear that flag.
    if (boundCamera && boundCamera->focusing) SetPictureCameraLock(false);
    if (orvikAILerp) orvikAILerp->canMove = false;
    if (lunessaAILerp) lunessaAILerp->canMove = false;
    // lockFocus, set by Focus(true), lets a focus outlast a movement lock.
    if (!lockFocus && boundCamera) boundCamera->focusing = false;
}

// ---- Doors ----

bool Events::DoorUsable(InfosTrigger& infos, const char* what) {
    TakeReferences();
    // Both door methods read newPosition without a further check, so a door without one has to be
    // refused here.
    if (!infos.newPosition) {
        engine::Log::Error("erro " + infos.gameObject().path() + ": the door's " + what +
                           " has no newPosition; the door is skipped");
        return false;
    }
    // A second door reached while a transition runs (the walk to an arrival point can cross
    // one) would retarget the walk under the fade: it is left armed for later instead.
    const bool fading = cameraFade && cameraFade->isFading;
    if (changeScene || fading) {
        engine::Log::Debug("Events: door " + infos.gameObject().path() +
                           " ignored, a transition is under way");
        if (auto* box = infos.gameObject().GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(true);
        return false;
    }
    return true;
}

void Events::ChangeScene(InfosTrigger& infos) {
    if (!DoorUsable(infos, "scene change")) return;
    if (boundCamera) boundCamera->SetEnabled(false);
    PlaceTarget(infos.newPosition->transform().position());
    SearchActivePath();
    if (cameraFade) {
        // The fade gets the door's details before it starts, since StartFadeOut is called without
        // arguments.
        cameraFade->infosTriggers = &infos;
        cameraFade->changeScene = infos.changeScene;
        cameraFade->noItem = infos.noItem;
        cameraFade->StartFadeOut();
    } else {
        engine::Log::Error("erro Events: no camera fade; the door " + infos.gameObject().path() +
                           " cannot fade");
    }
    // Set only after DoorUsable has passed, because that check refuses any door while the flag is
    // on. UpdateCameraPos clears it and switches the camera back on.
    changeScene = true;
    SetTapToWalk(false);
    SetRaycasters(false);
}

void Events::ChangePosition(InfosTrigger& infos) {
    if (!DoorUsable(infos, "position change")) return;
    // The lock must come before PlaceTarget: it moves the target onto the character, which would
    // wipe out the arrival point if the two were swapped.
    CanMovePlayer(false);
    PlaceTarget(infos.newPosition->transform().position());
    SearchActivePath();
    // The lock stopped both followers; the active one must walk to the arrival point, or its
    // path never ends and movement never comes back.
    if (AILerp_Modify* follower = ActiveFollower()) {
        follower->canMove = true;
        follower->reachedEndOfPath = false;
    }
    SetTapToWalk(false);
    SetRaycasters(false);
    // Run here, not on the character: its controller stops its own routines when a walk ends.
    if (PlayerController* controller = ActiveController())
        StartRoutine(controller->WaitAutomaticMove());
}

// ---- Focus ----

void Events::CatchChave() {
    CanMovePlayer(false);
    if (engine::SceneObject* character = ActiveCharacter())
        PlaceTarget(character->transform().position());
    SearchActivePath();
    // The camera is held at camFather's position as it is now, or at a default vector when there
    // is none. FocusTimed gets a copy, so later movement of camFather doesn't shift the focus
    // point.
    const Vector3 hold = gm && gm->camFather ? gm->camFather->transform().position() : Vector3{};
    StartRoutine(FocusTimed(kCatchFocusSeconds, hold));
}

engine::Routine Events::Focus(bool actv, Vector3 focusPos) {
    TakeReferences();
    // This focus has no timer: it lasts until Focus(false) is run or other code clears `focusing`.
    // Meanwhile lockFocus stops CanMovePlayer from ending it.
    if (actv) {
        if (boundCamera) boundCamera->focusing = true;
        lockFocus = true;
        SetPictureCameraLock(true);
        if (boundCamera) boundCamera->focusPos = focusPos;
    } else {
        SetPictureCameraLock(false);
        if (boundCamera) boundCamera->focusing = false;
        lockFocus = false;
    }
    co_await NextFrame();
}

engine::Routine Events::FocusTimed(float time, Vector3 focusPos) {
    TakeReferences();
    if (!boundCamera) co_return;
    // A time of zero or less takes over from a running focus at once, while a positive time waits
    // in the loop below until that focus has ended. The camera is tested again after each wait, as
    // it may have gone in the meantime.
    if (time <= 0.0f && boundCamera->focusing) boundCamera->focusing = false;
    while (boundCamera && boundCamera->focusing) co_await NextFrame();
    if (!boundCamera) co_return;

    boundCamera->focusing = true;
    // From here on the walk target is inactive and the canvases take no input. WaitEndFocus undoes
    // both, so each change made here needs its counterpart there.
    if (gm && gm->targetPlayer) gm->targetPlayer->SetActive(false);
    SetRaycasters(false);
    SetPictureCameraLock(true);
    boundCamera->focusPos = focusPos;

    while (gm && gm->evntClick && gm->evntClick->blockClick) co_await NextFrame();
    // Reached only once blockClick is off, so the ending doesn't begin while clicks are still held
    // back.
    if (endGame && !endGameStarted) StartRoutine(StartEndGameCG());
    // A focus with a time of zero or less gets no WaitEndFocus; whoever asked for it has to end it
    // and give movement back.
    if (time > 0.0f) StartRoutine(WaitEndFocus(time));
}

engine::Routine Events::WaitEndFocus(float timeFocus) {
    co_await Seconds(timeFocus);
    if (gm && gm->targetPlayer) gm->targetPlayer->SetActive(true);
    SetPictureCameraLock(false);
    SetRaycasters(true);
    // Cleared here directly, because CanMovePlayer leaves the flag alone while lockFocus is set.
    if (boundCamera) boundCamera->focusing = false;
    CanMovePlayer(true);
}

// ---- Called by the camera fade ----

void Events::UpdateCameraPos() {
    TakeReferences();
    changeScene = false;
    if (boundCamera) {
        // ChangeScene and ChangeWorld switch the bound camera off; it is switched on again before
        // it is asked to find the player.
        boundCamera->SetEnabled(true);
        boundCamera->FocusPlayer();
    }
}

void Events::ActivePlayerController() {
    TakeReferences();
    // Both controllers are switched on, so it makes no difference which character is active.
    // ChangeWorld switches off the active one's controller.
    if (orvikPlayerController) orvikPlayerController->SetEnabled(true);
    if (lunessaPlayerController) lunessaPlayerController->SetEnabled(true);
}

void Events::PlayerChangeWorldAnim(bool actv) {
    TakeReferences();
    PlayerController* controller = nullptr;
    engine::SceneObject* character = nullptr;
    // Unlike ActiveCharacter, this tests both characters for being active, so nothing is animated
    // or played when neither is shown.
    if (playerOrvik && playerOrvik->activeSelf()) {
        character = playerOrvik.get();
        controller = orvikPlayerController.get();
    } else if (playerLunessa && playerLunessa->activeSelf()) {
        character = playerLunessa.get();
        controller = lunessaPlayerController.get();
    }
    if (!character) return;
    if (controller) controller->SetEnabled(true);
    // The collider is off while the character leaves (actv true) and on again when it arrives.
    if (auto* box = character->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(!actv);
    if (controller && controller->anim) controller->anim->SetBool("saindoLivro", actv);
    if (controller && controller->audioScript)
        controller->audioScript->PlayEffect(actv ? kEffectLeaveThroughBook : kEffectArrive);
}

// ---- The world change ----

void Events::ChangeWorld(engine::SceneObject* buttonWorld) {
    TakeReferences();
    // The button, its arrival point and the world root are all checked before the first change, so
    // a refused call leaves the current world, its scenery and the character untouched.
    UiWorldButton* button = buttonWorld ? buttonWorld->GetComponent<UiWorldButton>() : nullptr;
    if (!gm || !button) {
        engine::Log::Error(std::string("erro Events.ChangeWorld: ") +
                           (buttonWorld ? buttonWorld->path() + " has no UiWorldButton"
                                        : std::string("no world button")) +
                           "; the world stays as it is");
        return;
    }
    const int world = static_cast<int>(button->worldButton);
    engine::Transform* arrival = button->posWorld ? &button->posWorld->transform() : nullptr;
    // A world's root is taken to be the direct parent of posWorld, so the arrival point must sit
    // right under the root.
    engine::Transform* newRoot = arrival ? arrival->parent() : nullptr;
    // The enum is checked as a plain number, since a value outside its names can still be held in
    // it: 5 (Van) passes, 6 is refused.
    if (world < 0 || world > static_cast<int>(WORLD::Van) || !newRoot) {
        engine::Log::Error("erro Events.ChangeWorld: " + buttonWorld->path() +
                           (newRoot ? ": world " + std::to_string(world) + " is out of range"
                                    : std::string(": posWorld is missing or has no world root")) +
                           "; the world stays as it is");
        return;
    }
    uiWorld = button;

    // 1-2. One world root shown.
    const auto now = static_cast<size_t>(gm->worldNow);
    // Hiding comes before showing: if the button leads to the world already shown, both lines
    // touch the same root, and the other order would leave it hidden. The size check covers a
    // `worlds` list with fewer entries than there are worlds.
    if (now < gm->worlds.size() && gm->worlds[now]) gm->worlds[now]->SetActive(false);
    newRoot->gameObject().SetActive(true);

    // 3-4.
    scene().system<engine::PathfindingService>().Scan();
    if (boundCamera) boundCamera->SetEnabled(false);

    // 5. The world's scenery instance.
    if (gm->cenarioAtivado) {
        scene().Destroy(gm->cenarioAtivado.get());
        // Emptied at once, so that a world without scenery, or one whose prefab fails to load,
        // doesn't keep a reference to the destroyed instance.
        gm->cenarioAtivado.reset();
    }
    if (!button->cenarioAtivar.empty()) {
        std::string error;
        const std::string path = UiWorldButton::kSceneryFolder + button->cenarioAtivar;
        auto prefab = engine::Engine::current().resources().Load<engine::Prefab>(path, error);
        if (prefab) {
            engine::Transform* parent =
                button->cenarioTransform ? button->cenarioTransform.get() : newRoot;
            if (engine::SceneObject* scenery = engine::Instantiate(prefab, parent)) {
                gm->cenarioAtivado = scenery;
                scenery->SetActive(true);
            }
        } else {
            engine::Log::Error("erro Events.ChangeWorld: " + buttonWorld->path() + ": " + error);
        }
    }
    // 6. The ending waits for its beach scenery.
    if (endGameStarted && endGameRefs) endGameRefs->cenarioAtivado = gm->cenarioAtivado;

    // 7-8. The target and the character at the arrival point.
    const Vector3 at = arrival->position();
    PlaceTarget(at);
    if (engine::SceneObject* character = ActiveCharacter()) {
        if (AILerp_Modify* follower = ActiveFollower()) follower->Teleport(at, true);
        if (PlayerController* controller = ActiveController()) {
            // The controller stays off after the placement until PlayerChangeWorldAnim or
            // ActivePlayerController switches it on.
            controller->SetEnabled(false);
            if (controller->anim) controller->anim->SetFloat("direction", 0.0f);
        }
        // The button only places objects that are world items.
        if (character->GetComponent<ChaveClass>()) button->PutMeInMyWorld(character);
        if (auto* box = character->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    }

    // 9-10.
    SetTapToWalk(false);
    // Changed only now, because hiding the old root above needs the previous value.
    gm->worldNow = button->worldButton;
    // The world is remembered only once the tutorial is done and outside the ending. Until then
    // the saved value stays as it was, so a restart doesn't resume in this world.
    if (AppPrefs::GetInt(TutorialGame::kTutorialDoneKey, 0) == 1 && !endGame)
        AppPrefs::SetInt(kWorldNowKey, static_cast<int>(gm->worldNow));

    // 11.
    if (gm->soundController) gm->soundController->ChangeMusic(0);
    if (gm->uiController) gm->uiController->AtualizaListaLivros();
    uiWorld.reset();
}

// ---- The character switch ----

void Events::ChangeCharacter() {
    TakeReferences();
    if (!gm || !playerOrvik || !playerLunessa) {
        engine::Log::Error(
            "erro Events.ChangeCharacter: the game master or a character is missing");
        return;
    }
    // The saved value must be exactly 1; a missing key reads as 0 and counts as locked.
    if (AppPrefs::GetInt(kLunessaKey, 0) != 1) {
        engine::Log::Warning("Events.ChangeCharacter: the second character is not unlocked yet");
        return;
    }
    // The direction follows activatedPlayer, which SwitchTo updates, so each accepted call goes to
    // the other character.
    const bool toLunessa = gm->activatedPlayer.get() != playerLunessa.get();
    // The main character would arrive where she stands, where he could not get out again. The
    // switch button is switched off there, but a padlock she leaves inside such an area switches
    // it back on.
    if (!toLunessa && InLunessaOnlyArea(*playerLunessa)) {
        engine::Log::Debug("Events.ChangeCharacter: refused, she stands where only she may be");
        return;
    }
    // Called before SwitchTo, while ActiveCharacter still means the one who leaves, so that one's
    // walk animation is ended.
    CanMovePlayer(false);
    SwitchTo(toLunessa);
    engine::Analytics::events().LogEvent("Character", engine::AnalyticsService::kParameterGroupId,
                                         toLunessa ? "Change_Lunessa" : "Change_Orvik");
    if (gm->uiController) gm->uiController->CharacterUIPosition(!toLunessa);
    // Gives movement back after the switch; without it the lock set above would stay on.
    StartRoutine(ActivePlayerMove());
    scene().system<engine::PathfindingService>().Scan();
}

// Compares the character's box with the box of each object tagged "lunessaOnly", in two
// dimensions. Areas whose collider is switched off don't count, and a character without a box
// counts as outside.
bool Events::InLunessaOnlyArea(engine::SceneObject& character) {
    auto* feet = character.GetComponent<engine::BoxCollider2D>();
    if (!feet) return false;
    const engine::Bounds at = feet->bounds();
    for (engine::SceneObject* area : character.scene().FindGameObjectsWithTag("lunessaOnly")) {
        auto* box = area->GetComponent<engine::BoxCollider2D>();
        if (box && box->isActiveAndEnabled() && box->bounds().Intersects2D(at)) return true;
    }
    return false;
}

// Needs the game master and both characters to be set; ChangeCharacter checks them first, and they
// are used here without a further test.
void Events::SwitchTo(bool toLunessa) {
    engine::SceneObject* from = toLunessa ? playerOrvik.get() : playerLunessa.get();
    engine::SceneObject* to = toLunessa ? playerLunessa.get() : playerOrvik.get();
    PlayerController* fromController =
        toLunessa ? orvikPlayerController.get() : lunessaPlayerController.get();
    AILerp_Modify* toFollower = toLunessa ? lunessaAILerp.get() : orvikAILerp.get();

    if (toLunessa) {
        // CallTutorial shows this text only while its saved flag isn't 1, so later switches pass
        // over it. The portrait below is changed each time.
        CallTutorial("txt_lunessa1", true);
        if (personagemTutorial && lunessaTutorial) {
            if (auto* image = personagemTutorial->GetComponent<engine::Image>())
                image->sprite = lunessaTutorial;
        }
    }
    if (fromController && fromController->anim) fromController->anim->SetTrigger("changeCharacter");
    const Vector3 at = from->transform().position();
    // The arriving character is moved while still hidden, then its follower starts from there.
    to->transform().setPosition(at);
    if (gm->targetPlayer) gm->targetPlayer->transform().setPosition(at);
    gm->activatedPlayer = to;
    // Once the active states are swapped, ActiveCharacter, ActiveFollower and ActiveController
    // answer for the arriving character.
    from->SetActive(false);
    to->SetActive(true);
    if (toFollower) {
        toFollower->Teleport(at, true);
        // The arriving character stands still at first, like the one it replaces.
        toFollower->canMove = false;
    }
}

engine::Routine Events::ActivePlayerMove() {
    // The pause gives the switch animation time to begin. Without it the loop below could find
    // neither state showing and give movement back too early.
    co_await Seconds(1.0f);
    auto switching = [this](const char* state) {
        // Looked up anew on each check instead of being kept across the waits.
        PlayerController* c = ActiveController();
        return PlayerController::Shows(c ? &c->gameObject() : nullptr,
                                       PlayerController::kActionLayer, state);
    };
    while (switching("LunessaToOrvik") || switching("OrvikToLunessa")) co_await NextFrame();
    CanMovePlayer(true);
}

// ---- Analytics ----

void Events::CallAnalyticsEvent(const std::string& name, bool userProperty) {
    // Each call goes through the queue, and one routine serves them all. Two calls made before
    // analytics is ready start one wait and are then sent in the order they came.
    analyticsQueue_.push_back({name, userProperty});
    if (waitAnalytics.running()) return;
    engine::Log::Debug("Events: waiting for analytics to send \"" + name + "\"");
    waitAnalytics = StartRoutine(WaitAnalyticsAvailable());
}

engine::Routine Events::WaitAnalyticsAvailable() {
    using Readiness = engine::AnalyticsService::Readiness;
    while (true) {
        co_await NextFrame();
        if (GameMaster::analyticsAvailable) break;
        // Only Unavailable gives up and drops the queue; any other state keeps waiting, one check
        // a frame. A later call starts a new wait.
        if (engine::Analytics::events().readiness() == Readiness::Unavailable) {
            engine::Log::Warning("Events: analytics unavailable; " +
                                 std::to_string(analyticsQueue_.size()) +
                                 " queued call(s) dropped");
            analyticsQueue_.clear();
            waitAnalytics.reset();
            co_return;
        }
    }
    // Calls queued while delivering (none today) would go out in this same pass.
    while (!analyticsQueue_.empty()) {
        // Taken out of the queue before delivery, so that a call added meanwhile can't disturb the
        // entry in use.
        const PendingAnalytics call = std::move(analyticsQueue_.front());
        analyticsQueue_.pop_front();
        DeliverAnalytics(call);
    }
    waitAnalytics.reset();
}

void Events::DeliverAnalytics(const PendingAnalytics& call) {
    engine::AnalyticsService& service = engine::Analytics::events();
    // For a user property the name goes only to the log; what is sent is the current level under
    // "current_level".
    if (call.userProperty) {
        service.SetUserProperty("current_level", std::to_string(GameMaster::current_level));
    } else {
        service.LogEvent(call.name);
    }
    engine::Log::Debug("Analytics: " + call.name + (call.userProperty ? " true" : " false"));
}

// ---- Tutorial texts ----

engine::AudioSource* Events::TypingSource() const {
    return caixaTutorial ? caixaTutorial->gameObject().GetComponent<engine::AudioSource>()
                         : nullptr;
}

void Events::SlidePanel(float y, std::function<void()> done) {
    // The panel is shown at y = 0 and hidden at minus its own height. `done` runs when the slide
    // ends, which is where both callers continue their work.
    NightTween::Create(
        painelTutorial.get(), kPanelSlideSeconds,
        NightTweenParams::New()
            .Property(NTPropType::rectTransformAnchoredPosition, engine::Vector2{0, y})
            .Ease(EaseType::CubicEaseInOut)
            .OnFinish(std::move(done)));
}

// The name serves twice: as the saved "already shown" flag and as the key of the translated text.
// The callback runs as the panel starts to slide in, not when the text has been read; a text whose
// flag is 1 returns without it.
void Events::CallTutorial(const std::string& tutorial, bool disableAfter,
                          std::function<void()> callback) {
    TakeReferences();
    if (AppPrefs::GetInt(tutorial, 0) == 1) return;  // shown before
    if (!painelTutorial || !painelTutorial->GetComponent<engine::RectTransform>() ||
        !caixaTutorial) {
        engine::Log::Debug("Events.CallTutorial(\"" + tutorial +
                           "\"): no tutorial panel with a text element; the text is not shown");
        if (callback) callback();
        return;
    }
    endText = false;
    speedText = false;
    if (gm && gm->worldNow == WORLD::Dinossauro && tutorial == "txt_game_tutorial_3") {
        if (auto* hint = scene().FindObjectOfType<TutorialDinossauroMao>(true))
            hint->SetEnabled(true);
    }
    textTutorial = LanguageManager::GetWord(tutorial);
    // One text at a time: while the panel is in use the request waits, then goes through this
    // whole method again, including the check of the saved flag.
    if (painelTutorial->activeSelf()) {
        waitTutorial = StartRoutine(WaitTutorial(tutorial, disableAfter, std::move(callback)));
        return;
    }
    painelTutorial->SetActive(true);
    // The slide ends later, when this object may be gone, so the closure holds a Ref and tests it
    // instead of relying on `this`.
    engine::Ref<Events> self(this);
    SlidePanel(0.0f, [self, tutorial, disableAfter] {
        if (!self) return;
        // Saved only when the panel has arrived, so a game closed during the slide shows the text
        // again next time.
        AppPrefs::SetInt(tutorial, 1);
        self->showTutorial = self->StartRoutine(self->ShowText(self->textTutorial, disableAfter));
    });
    if (callback) callback();
}

// The name and the callback are taken by value, because the routine goes on after its caller has
// returned and references would be left dangling.
engine::Routine Events::WaitTutorial(std::string tutorial, bool disableAfter,
                                     std::function<void()> callback) {
    while (painelTutorialActiveSelf()) co_await NextFrame();
    CallTutorial(tutorial, disableAfter, std::move(callback));
    waitTutorial.reset();
}

engine::Routine Events::ShowText(std::string text, bool disableAfter) {
    engine::AudioSource* source = TypingSource();
    if (source) source->clip = clipTextNormal;
    // Character boundaries of the UTF-8 text, so a letter is never cut in two.
    std::vector<size_t> ends{0};
    // A byte of the form 10xxxxxx continues a letter, so a boundary is stored only in front of
    // other bytes and at the end. "aé" has three bytes and gives the ends 0, 1 and 3. An empty
    // text keeps the single 0 and finishes after one step.
    for (size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    }
    for (size_t n = 0;; ++n) {
        if (n >= ends.size()) {
            if (source) source->Stop();
            // Reset before the hide starts, so a text that was sped up while typing still stays
            // readable for timeTutorial seconds.
            speedText = false;
            if (disableAfter) {
                hideTutorial = StartRoutine(HideTextTutorial());
            } else {
                // Without disableAfter the panel stays open with its full text, and endText
                // reports here that the typing is over; otherwise the end of the hide slide
                // reports it.
                endText = true;
            }
            co_return;
        }
        if (caixaTutorial) caixaTutorial->text = text.substr(0, ends[n]);
        // A missing game master or sound controller counts as sound on.
        const bool sfxOn = !gm || !gm->soundController || gm->soundController->returnSFXState();
        if (source && sfxOn && !source->isPlaying() && painelTutorialActiveSelf()) source->Play();
        // The normal clip is stopped as soon as speeding up is asked for; the next step finds the
        // source silent and starts the fast clip.
        if (source && speedText && source->clip == clipTextNormal) {
            source->Stop();
            source->clip = clipTextFast;
        }
        // The speed is read again for each letter, so a tap takes effect in the middle of a text.
        // A hundred letters take about 3 seconds at normal speed and about 1 second when fast.
        co_await Seconds(speedText ? kTypeFastSeconds : kTypeSeconds);
    }
}

engine::Routine Events::HideTextTutorial() {
    // Only a hint that is already enabled is set going. In the Dinossauro world CallTutorial
    // enables it when it gets "txt_game_tutorial_3".
    if (gm && gm->worldNow == WORLD::Dinossauro) {
        if (auto* hint = scene().FindObjectOfType<TutorialDinossauroMao>(true);
            hint && hint->enabled())
            hint->actve = true;
    } else if (gm && gm->worldNow == WORLD::Medieval) {
        if (auto* hint = scene().FindObjectOfType<TutorialMedievalMao>(true);
            hint && hint->enabled())
            hint->actve = true;
    }
    // With speedText set the player has asked to move on, so one frame replaces the reading time.
    if (speedText) {
        co_await NextFrame();
    } else {
        co_await Seconds(timeTutorial);
    }
    if (!painelTutorial) co_return;
    const auto* rect = painelTutorial->GetComponent<engine::RectTransform>();
    // Measured after the wait, just before it is used, so the panel slides by the height it has
    // now.
    const float height = rect ? rect->rect().height : 0.0f;
    engine::Ref<Events> self(this);
    SlidePanel(-height, [self] {
        if (!self) return;
        self->endText = true;
        // Switching the panel off is what lets a request held in WaitTutorial go ahead.
        if (self->painelTutorial) self->painelTutorial->SetActive(false);
        if (self->caixaTutorial) self->caixaTutorial->text.clear();
        self->speedText = false;
        // The handles are emptied only when the slide is over, so SkipTutorial still sees a
        // pending hide while the panel is moving.
        self->hideTutorial.reset();
        self->showTutorial.reset();
    });
}

// Each tap moves the text one stage on. The first tap during typing speeds it up; the second stops
// it where it is and starts the hide, which then waits only one frame. A tap during the reading
// time restarts the hide with that short wait, and further taps do nothing because speedText is
// already set.
void Events::SkipTutorial() {
    engine::AudioSource* source = TypingSource();
    if (hideTutorial.state()) {  // a hide is pending (its wait or its slide)
        if (speedText) return;
        StopRoutine(hideTutorial);
        speedText = true;
        if (showTutorial.running()) {
            StopRoutine(showTutorial);
            if (source) source->Stop();
        }
        hideTutorial = StartRoutine(HideTextTutorial());
    } else if (showTutorial.running() && !speedText) {
        speedText = true;
        if (source) {
            // ShowText plays the source again at its next letter, now with the fast clip.
            source->clip = clipTextFast;
            source->Stop();
        }
    } else if (showTutorial.running()) {
        StopRoutine(showTutorial);
        if (source) source->Stop();
        hideTutorial = StartRoutine(HideTextTutorial());
    }
}

void Events::Tutorial() {
    TakeReferences();
    if (!gm) return;
    engine::Log::Debug("Chamando tutorial " + std::to_string(static_cast<int>(gm->worldNow)));
    if (gm->worldNow == WORLD::Dinossauro) {
        CallTutorial("txt_game_tutorial_2", true);
    } else if (gm->worldNow == WORLD::Medieval) {
        CallTutorial("txt_game_tutorial_1", true);
        engine::Analytics::events().LogEvent("tutorial_begin");
    }
    // The portrait is set back in any world, since SwitchTo may have replaced it with the other
    // character's.
    if (personagemTutorial && orvikTutorial) {
        if (auto* image = personagemTutorial->GetComponent<engine::Image>())
            image->sprite = orvikTutorial;
    }
}

void Events::StopCoroutines() {
    // Stopping the routines isn't enough: SkipTutorial would take a leftover hideTutorial handle
    // for a pending hide, so the handles are emptied too. Queued analytics calls are kept and go
    // out with the wait that the next CallAnalyticsEvent starts.
    StopAllRoutines();
    waitAnalytics.reset();
    waitTutorial.reset();
    showTutorial.reset();
    hideTutorial.reset();
}

}  // namespace game
