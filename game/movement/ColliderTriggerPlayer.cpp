/*
 * Turns what the character touches into game actions, chosen by the touched object's tag.
 * OnTriggerEnter2D tests the tags in turn and passes the longer cases to the Enter methods, which
 * act through the event director, the camera follow, the backpack and the character's own
 * components. OnTriggerExit2D ends the effects that last only while the character is inside, such
 * as climbing, focus and the disabled character switch. Both refresh the shared references first,
 * and a missing one skips the action that needs it.
 */
#include "game/movement/ColliderTriggerPlayer.h"

#include <algorithm>
#include <array>

#include "engine/analytics/Analytics.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Button.h"
#include "game/characters/BossMedievalTrigger.h"
#include "game/characters/ClimberTrigger.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/TutorialAcelerometer.h"
#include "game/guidance/TutorialGame.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/FocusPoint.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/movement/PlayerController.h"
#include "game/progression/ChavesCountUI.h"
#include "game/puzzles/AudioPassosTrigger.h"
#include "game/puzzles/InputAccelerometer.h"

namespace game {

namespace {

// Indexes handed to the character's PlayEffect.
constexpr int kEffectKeyCaught = 1;
constexpr int kEffectKeyUsedInEndGame = 6;
constexpr float kPlainZoom = 4.0f;
constexpr float kTiltZoomOut = 5.5f;

// For a medallion, `value` is the group sent with a common event name; for any other row it is the
// event name itself.
struct KeyRow {
    const char* objectName;
    const char* value;
    bool medallion;
};

// Names must match the scene objects' names byte for byte. One literal is split after \xA9 because
// the next letters, f and e, are hex digits and would be read as part of the escape.
constexpr std::array<KeyRow, 15> kKeyTable{{
    {"Chavelivro_1.1estabulo", "Key_Med_Barn", false},
    {"Chavelivro_1.2caminho", "Key_Med_Bathroom", false},
    {"Chavelivro_1.3lunessa", "Key_Med_Kitchen", false},
    {"Chavelivro_2.1fogueira", "Key_Jur_Fire", false},
    {"Chavelivro_2.1caverna", "Key_Jur_RoomBat", false},
    {"Chavelivro_2.2planta", "Key_Jur_Mountain", false},
    {"Chavelivro_3.1cofre", "Key_Det_RoomSafebox", false},
    {"Chavelivro_3.2pesolupa", "Key_Det_Cage", false},
    {"Chavelivro_3.3lareira", "Key_Det_Rope", false},
    {"Chavelivro_4.1labirinto", "Key_Fan_Labirinth", false},
    {"Chavelivro_4.2sereia", "Key_Fan_Mermaid", false},
    {"Chavelivro_4.3p\xC3\xA9"
     "feijao",
     "Key_Fan_PlantBird", false},
    {"Medalhao_5.1praia", "Medallion_1", true},
    {"Medalhao_5.2plantas", "Medallion_2", true},
    {"Medalhao_5.3boss", "Medallion_3", true},
}};

}  // namespace

// "Chavelivro_1.1estabulo" gives event "Key_Med_Barn" with an empty group; "Medalhao_5.1praia"
// gives event "Medallion" with group "Medallion_1". A name not in the table gives nullopt, and
// nothing is logged.
std::optional<ColliderTriggerPlayer::KeyEvent> ColliderTriggerPlayer::KeyAnalytics(
    std::string_view keyObjectName) {
    for (const KeyRow& row : kKeyTable) {
        if (keyObjectName != row.objectName) continue;
        if (row.medallion) return KeyEvent{"Medallion", row.value};
        return KeyEvent{row.value, ""};
    }
    return std::nullopt;
}

void ColliderTriggerPlayer::Start() { TakeReferences(); }

// Fills only what is still empty, so references that are already set are kept. Repeating it at
// each trigger event covers a game master that was not available in Start.
void ColliderTriggerPlayer::TakeReferences() {
    if (!gm) gm = GameMaster::Instance();
    if (gm) {
        if (!cam) cam = gm->cam;
        if (!boundCamera) boundCamera = gm->boundCamera;
    }
    if (!playerController) playerController = gameObject().GetComponent<PlayerController>();
    if (!inputAccelerometer) inputAccelerometer = gameObject().GetComponent<InputAccelerometer>();
}

void ColliderTriggerPlayer::SetAnimBool(const char* name, bool value) {
    if (playerController && playerController->anim) playerController->anim->SetBool(name, value);
}

void ColliderTriggerPlayer::SendKeyAnalytics(const std::string& objName) {
    const auto e = KeyAnalytics(objName);
    if (!e) return;
    engine::AnalyticsService& service = engine::Analytics::events();
    // An empty group marks an event that is sent without a parameter.
    if (e->group.empty()) {
        service.LogEvent(e->event);
    } else {
        service.LogEvent(e->event, engine::AnalyticsService::kParameterGroupId, e->group);
    }
}

void ColliderTriggerPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    TakeReferences();
    engine::SceneObject& obj = other.gameObject();
    engine::Log::Debug(gameObject().name() + " entered " + obj.name());

    if (obj.CompareTag("changeScene")) EnterChangeScene(obj);
    if (obj.CompareTag("chave")) EnterKey(obj);
    if (obj.CompareTag("lunessaOnly") && gm && gm->changeCharacter)
        gm->changeCharacter->SetEnabled(false);
    if (obj.CompareTag("climber")) {
        if (auto* climber = obj.GetComponent<ClimberTrigger>())
            climber->DetermineDirection(gameObject());
        SetAnimBool("climb", true);
    }
    if (obj.CompareTag("climbDiagonal")) SetAnimBool("climbDiagonal", true);
    if (obj.CompareTag("tutorial")) EnterTutorial(obj);
    if (obj.CompareTag("focusPoints")) EnterFocusPoint(obj);
    if (obj.CompareTag("changePassos")) {
        auto* passos = obj.GetComponent<AudioPassosTrigger>();
        // The second character keeps her own footsteps.
        if (passos && playerController && !playerController->lunessa &&
            playerController->audioScript)
            playerController->audioScript->passoClips = passos->passosAudio;
    }
    if (obj.CompareTag("tutorialMedieval")) {
        if (gm && gm->tutorialGame) gm->tutorialGame->ChangeTutorialRoom();
        // Hiding the area keeps it from advancing the tutorial a second time.
        obj.SetActive(false);
        return;
    }
}

// Three kinds of area share this tag: one without InfosTrigger is at most a climbing spot, one
// with changeScene or changePosition is a door, and the rest are camera areas. When both door
// flags are set, changeScene wins.
void ColliderTriggerPlayer::EnterChangeScene(engine::SceneObject& area) {
    goCollided = &area;
    auto* infos = area.GetComponent<InfosTrigger>();
    if (!infos) {
        if (auto* climber = area.GetComponent<ClimberTrigger>())
            climber->DetermineDirection(gameObject());
        return;
    }
    Events* events = gm ? gm->events.get() : nullptr;
    if (infos->changeScene || infos->changePosition) {
        // The collider goes off before the transition starts, so the same door cannot fire again
        // while the character still stands in it.
        if (auto* box = area.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        if (events) {
            if (infos->changeScene) {
                events->ChangeScene(*infos);
            } else {
                events->ChangePosition(*infos);
            }
        }
        if (infos->actveTrigger) infos->CallActiveTrigger();
        return;
    }
    // A camera area.
    if (boundCamera) {
        // The new box applies to all camera areas, whichever of the branches below runs.
        boundCamera->maxCameraPos = infos->maxCameraPos;
        boundCamera->minCameraPos = infos->minCameraPos;
    }
    // Only one of these runs: the area's own trigger comes first, then the boss, then the zoom. A
    // cameraZoom of 0 means the area leaves the zoom alone.
    if (infos->actveTrigger) {
        infos->CallActiveTrigger();
    } else if (auto* boss = area.GetComponent<BossMedievalTrigger>()) {
        // For a boss area the lower corner of the box doubles as the point to focus on, and it is
        // set before the boss is started.
        if (boundCamera) boundCamera->focusPos = infos->minCameraPos;
        boss->AtivaBoss();
    } else if (infos->cameraZoom != 0.0f && boundCamera) {
        boundCamera->ChangeZoomFunct(infos->cameraZoom, 0.0f);
    }
}

void ColliderTriggerPlayer::EnterKey(engine::SceneObject& key) {
    if (!gm) return;
    auto& collected = gm->chavesColetadas;
    // Compares objects, not names, so it detects a second contact with the same key.
    const bool already =
        std::any_of(collected.begin(), collected.end(),
                    [&](const engine::Ref<engine::SceneObject>& r) { return r.get() == &key; });
    // The order counts: a key already collected stops the test before AddChave, so it is not added
    // to the backpack twice.
    if (already || !ChavesCountUI::AddChave()) return;  // refused keys stay in the world

    key.SetActive(false);
    int effect = kEffectKeyCaught;
    Events* events = gm->events.get();
    // In the end game a key is used up instead of collected: it enters neither the list nor the
    // total, and nothing is saved.
    if (events && events->endGame) {
        SendKeyAnalytics(key.name());
        SetAnimBool("usaChave", true);
        effect = kEffectKeyUsedInEndGame;
    } else {
        collected.emplace_back(&key);
        gm->incrementChaves(1);
        SendKeyAnalytics(key.name());
        // Stores the world's number under the key's own name, for example
        // "Medalhao_5.1praia_chaveLivro_", so renaming a key object loses its saved entry.
        AppPrefs::SetInt(key.name() + "_chaveLivro_", static_cast<int>(gm->worldNow));
        // Written after incrementChaves, so the saved total is the one that call leaves.
        AppPrefs::SetInt("_chvsTtl_", gm->chavesTotal);
        ChavesCountUI* backpack = ChavesCountUI::chavesCount.get();
        if (backpack && backpack->endGame && chaveAnimCatch) {
            // The catch animation shows the picture of this very key, so the sprite is copied
            // before the trigger below starts it.
            if (auto* keySprite = key.GetComponent<engine::SpriteRenderer>())
                chaveAnimCatch->sprite = keySprite->sprite;
        }
        if (playerController && playerController->anim)
            playerController->anim->SetTrigger("catchChave");
    }
    if (playerController && playerController->audioScript)
        playerController->audioScript->PlayEffect(effect);
    // For the last medallion the backpack has already run this; it runs a second time here.
    if (events) events->CatchChave();
}

// The kind of collider selects the tutorial: an area with a box opens the text tutorial, any other
// shows the tilt hint of the current world, if there is one.
void ColliderTriggerPlayer::EnterTutorial(engine::SceneObject& area) {
    if (playerController && playerController->balaoTip)
        playerController->balaoTip->dontActiveAnim = true;
    if (area.GetComponent<engine::BoxCollider2D>()) {
        if (gm && gm->events) gm->events->CallTutorial("txt_game_tutorial_3", true);
    } else if (auto* hint = TutorialAcelerometer::OfWorldShown(scene())) {
        hint->ActvPensamento();
    }
}

void ColliderTriggerPlayer::EnterFocusPoint(engine::SceneObject& area) {
    auto* focus = area.GetComponent<FocusPoint>();
    if (!focus) return;
    // This asks the area, not the character, for an InputAccelerometer. Without one the director
    // moves the focus; with one the focus point starts itself and passes its zoom to the
    // character's component.
    if (!area.GetComponent<InputAccelerometer>()) {
        // The routine is started on the event director, so it belongs to that object and not to
        // this one.
        if (gm && gm->events) gm->events->StartRoutine(gm->events->Focus(true, focus->focusPos));
        return;
    }
    focus->StartFocus();
    if (inputAccelerometer) inputAccelerometer->zoom = focus->zoom;
}

void ColliderTriggerPlayer::OnTriggerExit2D(engine::Collider2D& other) {
    TakeReferences();
    engine::SceneObject& obj = other.gameObject();
    if (obj.CompareTag("lunessaOnly") && gm && gm->changeCharacter)
        gm->changeCharacter->SetEnabled(true);
    if (obj.CompareTag("climber")) {
        if (auto* climber = obj.GetComponent<ClimberTrigger>()) climber->EndJump();
        SetAnimBool("climb", false);
    }
    if (obj.CompareTag("climbDiagonal")) SetAnimBool("climbDiagonal", false);
    if (obj.CompareTag("focusPoints")) {
        if (auto* focus = obj.GetComponent<FocusPoint>()) {
            // Sent for both kinds of focus area, including those whose focus did not begin through
            // the director.
            if (gm && gm->events)
                gm->events->StartRoutine(gm->events->Focus(false, focus->focusPos));
            // Nothing to restore when the size is already exactly the plain zoom.
            if (cam && cam->orthographicSize != kPlainZoom) {
                if (inputAccelerometer) inputAccelerometer->zoom = kTiltZoomOut;
                if (boundCamera) boundCamera->ChangeZoomFunct(kPlainZoom, 0.0f);
            }
            focus->DisableFocus();
        }
    }
    if (obj.CompareTag("changeScene")) {
        // Counterpart of DetermineDirection in EnterChangeScene, for climbing spots that carry the
        // scene-change tag.
        if (auto* climber = obj.GetComponent<ClimberTrigger>()) climber->EndJump();
    }
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::ColliderTriggerPlayer, "ColliderTriggerPlayer", s) {
    using T = game::ColliderTriggerPlayer;
    s.field("chaveAnimCatch", &T::chaveAnimCatch)
        .field("gm", &T::gm)
        .field("cam", &T::cam)
        .field("boundCamera", &T::boundCamera)
        .field("playerController", &T::playerController)
        .field("inputAccelerometer", &T::inputAccelerometer)
        .field("goCollided", &T::goCollided);
}
