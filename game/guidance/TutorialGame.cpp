/*
 * Leads the player through a row of rooms and then out into the game world. ChangeTutorialRoom
 * walks him to the exit and starts FadeOutAndChange, which darkens the screen and runs
 * ChangeTutorial; that opens the next room or, after the last one, starts PrepareEnterWorld.
 * DesactiveTutorial closes the tutorial, at the end of that path or when called directly. tutPos
 * is the shared index for rooms, entrances and texts. The mover's onlyOnDoubleClick flag doubles
 * as a signal: it is cleared at an exit, and the routines wait for it to be set again before going
 * on after a walk.
 */
#include "game/guidance/TutorialGame.h"

#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/AILunessaTutorial.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/ColliderTriggerPlayer.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/PlayerController.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/progression/UiWorldButton.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenParams.h"

ORVIK_REGISTER_COMPONENT(game::TutorialGame, "TutorialGame", s) {
    using T = game::TutorialGame;
    // The two methods are registered by name so that scene data can call them; renaming them or a
    // field key breaks that link.
    s.field("posEnterWorld", &T::posEnterWorld)
        .field("posEnterStartGame", &T::posEnterStartGame)
        .field("posEndRoom", &T::posEndRoom)
        .field("posEnterRoom", &T::posEnterRoom)
        .field("posEnterRoomStart", &T::posEnterRoomStart)
        .field("infoTrigger", &T::infoTrigger)
        .field("tutorials", &T::tutorials)
        .field("blockEntrance", &T::blockEntrance)
        .field("lunessaTutorial", &T::lunessaTutorial)
        .field("colisoesTutorial", &T::colisoesTutorial)
        .field("estatuaMedieval", &T::estatuaMedieval)
        .field("uiWorldButtons", &T::uiWorldButtons)
        .field("worldRespawn", &T::worldRespawn)
        .field("estatuaMedievalEndPos", &T::estatuaMedievalEndPos)
        .field("tutorialScene", &T::tutorialScene)
        .method("ChangeTutorialRoom", &T::ChangeTutorialRoom)
        .method("DesactiveTutorial", &T::DesactiveTutorial);
}

namespace game {

using engine::Vector3;
using engine::Wait::NextFrame;

namespace {

constexpr float kStatueSlideSeconds = 2.0f;
// Tested on x and y separately, in the statue's local units.
constexpr float kStatueArrived = 0.1f;
constexpr float kRumbleMagnitude = 1.0f;
constexpr float kRumbleRoughness = 3.0f;
// Used both for the rumble's rise and for its fading away.
constexpr float kRumbleFadeSeconds = 1.0f;
constexpr const char* kTutorialWorldNowKey = "_worldNow_";

}  // namespace

// Once the last room is left, tutPos equals the number of rooms, so the range test keeps a later
// enable from loading scenery.
void TutorialGame::OnEnable() {
    TakeReferences();
    if (tutPos >= 0 && static_cast<size_t>(tutPos) < tutorials.size() && tutorials[tutPos])
        LoadScenery(*tutorials[tutPos]);
}

// Fills only what is still empty, so every entry point can call it, including DesactiveTutorial on
// an object that was never enabled.
void TutorialGame::TakeReferences() {
    if (!gm) gm = GameMaster::Instance();
    if (!gm) return;
    if (!targetMover && gm->targetPlayer)
        targetMover = gm->targetPlayer->GetComponent<TargetMover_Touch>();
    if (engine::SceneObject* orvik = gm->playerOrvik.get()) {
        if (!orvikAILerp) orvikAILerp = orvik->GetComponent<AILerp_Modify>();
        if (!orvikDestinationSetter)
            orvikDestinationSetter = orvik->GetComponent<engine::DestinationSetter>();
        if (!orvikPlayerController) orvikPlayerController = orvik->GetComponent<PlayerController>();
    }
}

// The lists hold two points at most: kSecondEntryRoom uses the second, and all other rooms use the
// first. A list that is too short gives null, and the callers then skip that walk.
engine::Transform* TutorialGame::Entry(const std::vector<engine::Ref<engine::Transform>>& list,
                                       int room) const {
    const size_t i = room == kSecondEntryRoom ? 1 : 0;
    return i < list.size() ? list[i].get() : nullptr;
}

void TutorialGame::LoadScenery(engine::SceneObject& room) {
    // Enabled again with its world (a world change back), the room keeps one scenery.
    if (cenarioTutorial) {
        scene().Destroy(cenarioTutorial.get());
        cenarioTutorial.reset();
    }
    // The room object's name is part of the asset path, so renaming the object in the scene also
    // means renaming its prefab.
    const std::string path = kSceneryPrefix + room.name();
    std::string error;
    auto prefab = engine::Engine::current().resources().Load<engine::Prefab>(path, error);
    // The room stays usable without its scenery; cenarioTutorial is left empty, which later
    // clean-ups test for.
    if (!prefab) {
        engine::Log::Error("TutorialGame " + gameObject().path() + ": " + error);
        return;
    }
    cenarioTutorial = engine::Instantiate(prefab, &room.transform());
}

// Moves the walk target before reading the destination setter's target, so a setter that aims at
// it already gives the new point. SearchPath comes last, when destination and flags are in place.
void TutorialGame::WalkTo(const engine::Transform& point) {
    const Vector3 at = point.position();
    if (gm && gm->targetPlayer) gm->targetPlayer->transform().setPosition(at);
    if (targetMover) targetMover->UpdatePosition(at);
    if (!orvikAILerp) return;
    if (orvikDestinationSetter && orvikDestinationSetter->target)
        orvikAILerp->setDestination(orvikDestinationSetter->target->position());
    // A movement lock stops the follower; this walk must reach its end, or the wait for it
    // (and with it the tutorial) never ends.
    orvikAILerp->canMove = true;
    // Still true from the previous walk, it would make this one look finished before it began.
    orvikAILerp->reachedEndOfPath = false;
    orvikAILerp->SearchPath();
}

void TutorialGame::SetWalkTargetActive(bool on) {
    if (gm && gm->targetPlayer) gm->targetPlayer->SetActive(on);
}

void TutorialGame::SetRaycasters(bool on) {
    if (!gm) return;
    if (gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(on);
    if (gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(on);
}

// False without a targetMover, so the routines that wait for this to turn true need one.
bool TutorialGame::TapToWalk() const { return targetMover && targetMover->onlyOnDoubleClick; }

void TutorialGame::SetTapToWalk(bool on) {
    if (targetMover) targetMover->onlyOnDoubleClick = on;
}

void TutorialGame::Rescan() { scene().system<engine::PathfindingService>().Scan(); }

// The checks come before any lock, so a refused exit leaves the player free to move. The fade is
// required because rooms are swapped on its alpha.
void TutorialGame::ChangeTutorialRoom() {
    TakeReferences();
    if (tutorials.empty() || !gm || !gm->cameraFade) {
        engine::Log::Error("TutorialGame.ChangeTutorialRoom " + gameObject().path() +
                           ": no tutorial rooms or no camera fade; the exit is ignored");
        return;
    }
    // 1-2. He walks out of the room.
    if (engine::Transform* end = Entry(posEndRoom, tutPos)) WalkTo(*end);
    // 4.
    SetTapToWalk(false);
    // Follows WalkTo, so the target already stands at the exit when it is switched off. It comes
    // back at the end of ChangeTutorial or PrepareEnterWorld.
    SetWalkTargetActive(false);
    SetRaycasters(false);
    // 3, 5.
    StartRoutine(FadeOutAndChange());
}

engine::Routine TutorialGame::FadeOutAndChange() {
    // Control comes back as soon as the walk into a room ends, while the room's fade-in may
    // still run; the fade refuses a fade-out then, and the rooms would wait for a dark screen
    // for ever. The exit's fade waits for the screen to clear.
    while (gm && gm->cameraFade && (gm->cameraFade->isFading || gm->cameraFade->alpha() > 0.0f)) {
        // Cleared in every frame, because a walk into the room that is just ending can set it
        // again during the wait.
        SetTapToWalk(false);
        co_await NextFrame();
    }
    if (gm && gm->cameraFade) {
        gm->cameraFade->infosTriggers = infoTrigger;
        gm->cameraFade->StartFadeOut();
    }
    // Awaited rather than started separately, so the fade has been requested before the wait for a
    // dark screen begins.
    co_await ChangeTutorial();
}

engine::Routine TutorialGame::ChangeTutorial() {
    // 1. The room is swapped only once the screen is dark.
    while (gm && gm->cameraFade && gm->cameraFade->alpha() < 1.0f) {
        SetTapToWalk(false);
        co_await NextFrame();
    }
    // 2.
    if (cenarioTutorial) {
        scene().Destroy(cenarioTutorial.get());
        cenarioTutorial.reset();
    }
    if (static_cast<size_t>(tutPos) < tutorials.size() && tutorials[tutPos])
        tutorials[tutPos]->SetActive(false);
    // From here on tutPos means the new room. With three rooms, leaving the last turns 2 into 3,
    // which equals the size and leads into the world.
    ++tutPos;

    // 4. No room left: into the world.
    if (static_cast<size_t>(tutPos) >= tutorials.size()) {
        // After the last scenery has been destroyed, so that its assets no longer count as used.
        engine::Engine::current().resources().UnloadUnusedAssets();
        StartRoutine(PrepareEnterWorld());
        co_return;
    }

    // 3.1
    engine::SceneObject* room = tutorials[tutPos].get();
    if (room) {
        room->SetActive(true);
        LoadScenery(*room);
    }
    // The new room's colliders must be in the grid before WalkTo searches a path through it.
    Rescan();
    // 3.2-3.3 He walks in while the screen fades back in.
    if (engine::Transform* start = Entry(posEnterRoomStart, tutPos); start && orvikAILerp)
        orvikAILerp->Teleport(start->position(), true);
    if (engine::Transform* enter = Entry(posEnterRoom, tutPos)) WalkTo(*enter);
    // Runs beside this routine; the wait below watches the flag, not the walk itself.
    if (orvikPlayerController) StartRoutine(orvikPlayerController->WaitAutomaticMove());
    // 3.4 The walk has ended when control is back.
    while (!TapToWalk()) co_await NextFrame();
    // 3.5 The way back closes.
    if (static_cast<size_t>(tutPos) < blockEntrance.size() && blockEntrance[tutPos])
        blockEntrance[tutPos]->SetActive(true);
    // A second scan, because the entrance had to stay open for the walk and is a wall only from
    // now on.
    Rescan();
    // 3.6 The companion's scene gives control back after it.
    if (static_cast<size_t>(tutPos) + 1 >= tutorials.size()) {
        // Only in the last room. The scene runs as a routine of lunessaTutorial, so this one goes
        // on without waiting for it.
        if (gm && gm->events) gm->events->CanMovePlayer(false);
        if (lunessaTutorial) lunessaTutorial->StartRoutine(lunessaTutorial->ActiveScene());
    }
    // 3.7
    if (gm && gm->events) {
        // Picked by room index: the first room and those after the third have no text here.
        if (tutPos == 2) {
            gm->events->CallTutorial("txt_game_tutorial_hub_2", true);
        } else if (tutPos == 1) {
            gm->events->CallTutorial("txt_game_tutorial_hub_1", true);
        }
    }
    // 3.8
    SetWalkTargetActive(true);
}

// Runs once the last room is gone and the screen is still dark: walk out, open the way, store the
// result, close the tutorial.
engine::Routine TutorialGame::PrepareEnterWorld() {
    // 1.
    if (colisoesTutorial) colisoesTutorial->SetActive(false);
    // Scanned with colisoesTutorial off, so the walk out finds a way through. The scan after the
    // slide takes those colliders in again.
    Rescan();
    // 2. He steps out behind the statue and walks on by himself.
    if (posEnterWorld && orvikAILerp) orvikAILerp->Teleport(posEnterWorld->position(), true);
    if (posEnterStartGame) WalkTo(*posEnterStartGame);
    if (orvikPlayerController) StartRoutine(orvikPlayerController->WaitAutomaticMove());
    // 3.
    while (!TapToWalk()) co_await NextFrame();
    // The tutorial's door zoom was kept for the walk; the room he stands in has its own.
    if (gm && gm->boundCamera && gm->playerOrvik) {
        auto* triggers = gm->playerOrvik->GetComponent<ColliderTriggerPlayer>();
        auto* area = triggers && triggers->goCollided
                         ? triggers->goCollided->GetComponent<InfosTrigger>()
                         : nullptr;
        // A zoom of 0 means the area sets none, and the current one stays.
        if (area && area->cameraZoom != 0.0f)
            gm->boundCamera->ChangeZoomFunct(area->cameraZoom, 0.0f);
    }
    // 4.
    if (colisoesTutorial) colisoesTutorial->SetActive(true);
    // 5-6. The statue slides away with a rumble.
    engine::ShakeHandle rumble;
    // The end point's local position is used as it stands, so both objects need the same parent
    // for the statue to stop on the marker.
    if (estatuaMedieval && estatuaMedievalEndPos) {
        NightTween::Create(estatuaMedieval.get(), kStatueSlideSeconds,
                           NightTweenParams::New()
                               .Property(NTPropType::transformLocalPosition,
                                         estatuaMedievalEndPos->localPosition())
                               .Ease(EaseType::Linear));
    }
    if (gm && gm->cameraShake)
        rumble =
            gm->cameraShake->StartShake(kRumbleMagnitude, kRumbleRoughness, kRumbleFadeSeconds);
    // 7.
    while (estatuaMedieval && estatuaMedievalEndPos) {
        const Vector3 at = estatuaMedieval->transform().localPosition();
        const Vector3 end = estatuaMedievalEndPos->localPosition();
        // Arrival is judged by position, not by time: 5.08 against an end of 5 counts as there.
        // The remaining gap is closed by DesactiveTutorial, which sets the exact position.
        if (std::fabs(at.x - end.x) <= kStatueArrived && std::fabs(at.y - end.y) <= kStatueArrived)
            break;
        co_await NextFrame();
    }
    // 8.
    rumble.StartFadeOut(kRumbleFadeSeconds);
    SetWalkTargetActive(true);
    Rescan();
    // 9-10.
    if (gm) AppPrefs::SetInt(kTutorialWorldNowKey, static_cast<int>(gm->worldNow));
    // Sent here and not in DesactiveTutorial, so closing the tutorial by a direct call does not
    // count as completing it.
    engine::Analytics::custom().CustomEvent("tutorial_complete");
    engine::Log::Debug("TutorialGame: the tutorial is complete");
    // 11.
    DesactiveTutorial();
}

// Also works without the scenes before it: it sets the end state directly, statue included, and
// repeating it gives the same result.
void TutorialGame::DesactiveTutorial() {
    TakeReferences();
    // 1.
    for (const auto& button : uiWorldButtons) {
        if (!button) continue;
        // Set before CheckPosWorldChild, so that the check sees the new position.
        button->posWorld = worldRespawn;
        button->CheckPosWorldChild();
    }
    // 2.
    AppPrefs::SetInt(kTutorialDoneKey, 1);
    // 3. The grid forgets the tutorial's colliders with it.
    const bool wasShown = tutorialScene && tutorialScene->activeInHierarchy();
    // wasShown is read before this line, since afterwards it would always be false. A scene that
    // was already hidden had no active colliders to remove, so the scan is spared.
    if (tutorialScene) tutorialScene->SetActive(false);
    if (wasShown) Rescan();
    // 4.
    if (estatuaMedieval && estatuaMedievalEndPos)
        estatuaMedieval->transform().setLocalPosition(estatuaMedievalEndPos->localPosition());
    // 5.
    SetEnabled(false);
}

}  // namespace game
