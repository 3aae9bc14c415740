/*
 * Runs the covered-screen transitions as routines that hand over to one another. ServeButton
 * refuses a world button, settles it on the spot, or records it in goRecieved and changeWorld and
 * starts FadeOut. FadeOut raises the alpha to 1, has the event director change the world if
 * changeWorld is set, and starts FadeIn, which sets the camera, lowers the alpha, returns control
 * and clears the flags. The routines communicate through these shared fields, so a caller sets
 * them before StartFadeOut and leaves them alone until FadeIn is done. The alpha also serves as
 * state: 0 is a clear screen, 1 a covered one.
 */
#include "game/movement/CameraFade.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/TutorialAcelerometer.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/EventClick.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/PlayerController.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "game/ui/UIController.h"

ORVIK_REGISTER_COMPONENT(game::CameraFade, "CameraFade", s) {
    using T = game::CameraFade;
    s.field("fadeTime", &T::fadeTime)
        .field("fadeColorIn", &T::fadeColorIn)
        .field("fadeColorOut", &T::fadeColorOut)
        .field("spriteFade", &T::spriteFade)
        .field("canvasOver", &T::canvasOver)
        .method("DesactiveHub", &T::DesactiveHub)
        .method("StartFadeOut", &T::StartFadeOut)
        .method("StartFadeIn", &T::StartFadeIn);
}

namespace game {

using engine::Wait::EndOfFrame;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

// Animator layer on which the landing pose and the "Idle" state are looked up.
constexpr int kActionLayer = 1;
constexpr int kSoundWorldButton = 5;
// Doors swap the objects in their changeLayer list between this layer and layer 0.
constexpr int kDarkLayer = 10;
constexpr float kWaitBeforeWorldFade = 0.1f;
constexpr float kWaitBeforeFadeIn = 1.0f;
// Both zooms are sizes for the reference aspect and pass through CalcRatioZoom before they reach
// the camera.
constexpr float kZoomTutorialDone = 4.0f;
constexpr float kZoomInTutorial = 4.5f;
constexpr float kShakeMagnitude = 2.0f;
constexpr float kShakeRoughness = 2.0f;
constexpr float kShakeFadeIn = 0.1f;
constexpr float kShakeHold = 0.5f;
constexpr float kShakeFadeOut = 1.0f;
constexpr const char* kTutorialCompleteKey = "_tutorialCompleto_";
constexpr const char* kDinoTutorialKey = "txt_game_tutorial_2";

// A key that was never saved reads as 0, so a new game counts as not complete.
bool TutorialComplete() { return AppPrefs::GetInt(kTutorialCompleteKey, 0) == 1; }

// False also when the character, its controller, its animator or the layer is missing. A loop that
// waits for true therefore needs another way out.
bool LayerShows(engine::SceneObject* character, int layer, const char* state) {
    auto* controller = character ? character->GetComponent<PlayerController>() : nullptr;
    engine::Animator* anim = controller ? controller->anim.get() : nullptr;
    return anim && layer < anim->layerCount() &&
           anim->GetCurrentAnimatorStateInfo(layer).IsName(state);
}

// Guards the wait for "Idle" in FadeIn: a character without this layer could never show the state,
// and the wait would not end.
bool HasActionLayer(engine::SceneObject* character) {
    auto* controller = character ? character->GetComponent<PlayerController>() : nullptr;
    return controller && controller->anim && kActionLayer < controller->anim->layerCount();
}

// The object to show or hide is the parent of posWorld, not posWorld itself. Null when posWorld is
// unset or has no parent.
engine::SceneObject* WorldRootOf(const UiWorldButton& button) {
    if (!button.posWorld) return nullptr;
    engine::Transform* parent = button.posWorld->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// FadeIn gives up on a clear screen, so the alpha has to start at 1 for the first fade-in to run.
void CameraFade::Awake() { SetAlpha(1.0f); }

void CameraFade::Start() {
    TakeReferences();
    SetRaycasters(false);  // no interface input until a fade-in ends
}

void CameraFade::OnEnable() { StartFadeIn(); }

// Destroys the sprite's whole object, not only its renderer.
void CameraFade::OnDestroy() {
    if (spriteFade) scene().Destroy(&spriteFade->gameObject());
}

void CameraFade::TakeReferences() {
    if (!gm) gm = GameMaster::Instance();
    if (gm && !evntClick) evntClick = gm->evntClick;
}

// The sprite's own colour wins when there is a sprite, so code that assigns that colour directly
// also changes this result. The fades call SetAlpha right after such an assignment to keep alpha_
// in step.
float CameraFade::alpha() const { return spriteFade ? spriteFade->color.a : alpha_; }

void CameraFade::SetAlpha(float value) {
    alpha_ = value;
    if (spriteFade) spriteFade->color.a = value;
}

// Moves sprite and overlay together; SetAlpha alone leaves the overlay's group as it was.
void CameraFade::ApplyAlpha(float value) {
    SetAlpha(value);
    if (canvasOver) {
        if (auto* group = canvasOver->GetComponent<engine::CanvasGroup>()) group->alpha = value;
    }
}

void CameraFade::SetRaycasters(bool on) {
    if (!gm) return;
    if (gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(on);
    if (gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(on);
}

// One fade-out and one fade-in at a time: a newer request replaces one still waiting.
void CameraFade::StartFadeOut() {
    // A running fade-in is not stopped here. FadeOut handles that case itself by giving up while
    // the alpha lies between 0 and 1.
    if (fadeOut_.running()) StopRoutine(fadeOut_);
    fadeOut_ = StartRoutine(FadeOut());
}

void CameraFade::StartFadeIn() {
    // Two fade-ins at once would both write the alpha and both run the closing steps, hence the
    // stop first.
    if (fadeIn_.running()) StopRoutine(fadeIn_);
    fadeIn_ = StartRoutine(FadeIn());
}

// ---- World buttons ----

void CameraFade::ChangeWorld(engine::SceneObject* buttonClicked) {
    ServeButton(buttonClicked, false);
}

void CameraFade::ChangeWorldCovered(engine::SceneObject* buttonClicked) {
    ServeButton(buttonClicked, true);
}

// A null button takes steps 2, 3 and 5: it hides the previous root, resumes the game and leaves no
// request behind. A button for another world returns inside step 4 with goRecieved and changeWorld
// still set, because the fades need them.
void CameraFade::ServeButton(engine::SceneObject* buttonClicked, bool covered) {
    TakeReferences();
    Events* events = gm ? gm->events.get() : nullptr;
    if (!gm || !events) {
        engine::Log::Error("erro CameraFade.ChangeWorld: no game master or event director");
        return;
    }
    // 1.
    if (events->tutorialStart || events->bossMedieval || events->bossPirata) return;
    // Any fade, including the short wait before a world change's fade-out begins darkening.
    if ((alpha() > 0.0f || isFading) && !covered) return;

    UiWorldButton* button = buttonClicked ? buttonClicked->GetComponent<UiWorldButton>() : nullptr;
    engine::SceneObject* root = button ? WorldRootOf(*button) : nullptr;
    // The button is checked completely before any state changes, so a rejected one leaves the
    // previous goRecieved in place.
    if (buttonClicked && !root) {
        engine::Log::Error("erro CameraFade.ChangeWorld: " + buttonClicked->path() +
                           (button ? std::string(" has no posWorld under a world root")
                                   : std::string(" has no UiWorldButton")) +
                           "; the button is ignored");
        return;
    }
    const int world = button ? static_cast<int>(button->worldButton) : 0;
    if (button && (world < 0 || world > static_cast<int>(WORLD::Van))) {
        engine::Log::Error("erro CameraFade.ChangeWorld: " + buttonClicked->path() + ": world " +
                           std::to_string(world) + " is out of range; the button is ignored");
        return;
    }

    // 2. The previous button: the hub overlay fades away, any other world root goes at once.
    if (goRecieved) {
        if (auto* previous = goRecieved->GetComponent<UiWorldButton>()) {
            if (engine::SceneObject* previousRoot = WorldRootOf(*previous)) {
                if (previous->worldButton == WORLD::Van) {
                    // FadeGroup keeps its own reference to the root, so goRecieved can be reset
                    // below while the overlay is still fading.
                    StartRoutine(FadeGroup(previousRoot, 0.0f, true));
                } else {
                    previousRoot->SetActive(false);
                }
            }
        }
        goRecieved.reset();
    }

    // 3.
    if (gm->uiController) gm->uiController->PlayEffect(kSoundWorldButton);
    // Both are set before StartFadeOut because FadeOut reads changeWorld to choose its path and
    // goRecieved to find the button. Step 5 takes them back when no fade follows.
    changeWorld = true;
    goRecieved = buttonClicked;

    // 4.
    if (button) {
        // The van is a room Orvik walks in to reach the shelf (a book opens only while he
        // stands in front of it), so its entry travels there like any other world's.
        const bool otherWorld = button->worldButton != gm->worldNow;
        // Once the end game has started, even the current world's button goes through the full
        // change.
        if (otherWorld || events->endGameStarted) {
            // FadeOut enables this button again after the world has changed.
            if (button->bt_PnLivros) button->bt_PnLivros->SetEnabled(false);
            if (button->newUnlocked && button->newUnlocked->activeSelf())
                button->newUnlocked->SetActive(false);
            SetRaycasters(false);
            gm->resume();
            // FadeIn reverses these two calls: the animation flag as the screen starts to clear,
            // movement at the very end.
            events->CanMovePlayer(false);
            events->PlayerChangeWorldAnim(true);
            StartFadeOut();
            return;
        }
        // (Moving the book slider to the saved world comes with the menu slider.)
        if (!root->activeSelf()) {
            // Set to 0 before the root is activated, otherwise the overlay could appear at full
            // strength before FadeGroup's first step.
            if (auto* group = root->GetComponentInChildren<engine::CanvasGroup>(true))
                group->alpha = 0.0f;
            root->SetActive(true);
            StartRoutine(FadeGroup(root, 1.0f, false));
        }
        if (button->newUnlocked && button->newUnlocked->activeSelf())
            button->newUnlocked->SetActive(false);
        gm->mainMenu();
        if (button->worldButton != gm->worldNow) return;  // the hub overlay stays up
    }

    // 5.
    if (ChavesCountUI* backpack = ChavesCountUI::chavesCount.get()) backpack->CallChaveMenu(true);
    gm->resume();
    // No fade follows on this path. If changeWorld stayed set, the next fade would be taken for a
    // world change.
    goRecieved.reset();
    changeWorld = false;
}

// Ramps linearly from the group's present alpha, so a half-faded overlay continues without a jump:
// from 0 to 1, 0.125 s of the 0.5 s gives t = 0.25 and alpha 0.25. Without a group there is no
// wait, and hideAfter takes effect at once.
engine::Routine CameraFade::FadeGroup(engine::Ref<engine::SceneObject> root, float to,
                                      bool hideAfter) {
    engine::CanvasGroup* group =
        root ? root->GetComponentInChildren<engine::CanvasGroup>(true) : nullptr;
    if (group) {
        const float from = group->alpha;
        float elapsed = 0.0f;
        while (elapsed < kHubFadeSeconds) {
            co_await NextFrame();
            // The root may be destroyed during the wait, and the raw group pointer under it must
            // not be used after that.
            if (!root) co_return;
            elapsed += engine::Time::deltaTime();
            const float t = std::clamp(elapsed / kHubFadeSeconds, 0.0f, 1.0f);
            group->alpha = from + (to - from) * t;
        }
    }
    if (hideAfter && root) root->SetActive(false);
}

// ---- Fades ----

engine::Routine CameraFade::FadeOut() {
    TakeReferences();
    // 1. Only a clear screen fades out; an opaque one goes straight on to what the fade is for.
    const bool opaque = alpha() >= 1.0f;
    // A value in between means another fade is at work, so this one ends without touching any
    // flag. The exact comparison with 0 works because the clamp in the fades finishes on exactly 0
    // or 1.
    if (alpha() != 0.0f && !opaque) {
        co_await NextFrame();
        co_return;
    }
    // Set ahead of the first wait, while the alpha is still 0, so that ServeButton already refuses
    // taps.
    isFading = true;
    if (!opaque) {
        if (changeWorld) co_await Seconds(kWaitBeforeWorldFade);
        // 2-3.
        float elapsed = 0.0f;
        if (spriteFade) spriteFade->color = fadeColorOut;
        SetAlpha(fadeColorOut.a);
        if (canvasOver) canvasOver->SetActive(true);
        while (elapsed < fadeTime) {
            co_await EndOfFrame();
            elapsed += engine::Time::deltaTime();
            // With fadeTime 2, 0.5 s gives alpha 0.25. The clamp absorbs the last frame's
            // overshoot, so the fade ends at exactly 1.
            ApplyAlpha(std::clamp(elapsed / fadeTime, 0.0f, 1.0f));
        }
    } else if (canvasOver) {
        // The screen was covered without the overlay necessarily being shown; matching it to the
        // sprite lets FadeIn lower both together.
        canvasOver->SetActive(true);
        ApplyAlpha(1.0f);
    }

    // 4. The book panel closes; the new-book mark is done with.
    UiWorldButton* button = goRecieved ? goRecieved->GetComponent<UiWorldButton>() : nullptr;
    UIController* ui = gm ? gm->uiController.get() : nullptr;
    if (button && button->bt_PnLivros && ui) {
        if (ui->pnWorldLivros && ui->pnWorldLivros->activeSelf())
            button->bt_PnLivros->onClick.Invoke();
        if (ui->livroNovo && ui->livroNovo->activeSelf()) {
            ui->livroNovo->SetActive(false);
            ui->newUnlocked.reset();
        }
    }

    // 5.
    if (!changeWorld) {
        // The routine started here first waits a second, so the screen stays dark a little longer
        // before it clears.
        StartFadeIn();
        goRecieved.reset();
        co_return;
    }
    // 6. The world change itself, with the screen dark.
    if (gm && gm->events) gm->events->ChangeWorld(goRecieved.get());
    // Gives the world change a frame to take effect before unused assets are released.
    co_await NextFrame();
    engine::Engine::current().resources().UnloadUnusedAssets();
    // Looked up again because the pointer taken before the wait may no longer be valid.
    button = goRecieved ? goRecieved->GetComponent<UiWorldButton>() : nullptr;
    if (button && button->bt_PnLivros) button->bt_PnLivros->SetEnabled(true);
    StartFadeIn();
    // FadeIn does not read goRecieved. It does need changeWorld, which therefore stays set.
    goRecieved.reset();
}

// The order matters: zoom, dark areas and camera position change while the screen is still
// covered, so the jump is not seen, and control returns only after the alpha has reached 0.
engine::Routine CameraFade::FadeIn() {
    TakeReferences();
    // 1.
    co_await Seconds(kWaitBeforeFadeIn);
    // The screen may already be clear after the wait. Leaving here changes neither the flags nor
    // the camera.
    if (alpha() <= 0.0f) co_return;
    Events* events = gm ? gm->events.get() : nullptr;
    BoundCamera* follow = gm ? gm->boundCamera.get() : nullptr;
    engine::Camera* camera = gm ? gm->cam.get() : nullptr;

    // 2. The door's zoom, dark areas and layers; else the plain zoom.
    if (InfosTrigger* door = infosTriggers.get()) {
        // The size is set directly, without a glide, since nobody sees it. With a reference aspect
        // of 16:9, a door zoom of 4.5 becomes 6.0 on a 4:3 screen.
        if (camera && follow) camera->orthographicSize = follow->CalcRatioZoom(door->cameraZoom);
        // The dark areas are toggled, not set, so passing twice brings back the first state.
        if (door->blackArea) door->blackArea->SetActive(!door->blackArea->activeSelf());
        if (door->blackAreaMask) door->blackAreaMask->SetActive(!door->blackAreaMask->activeSelf());
        for (const auto& obj : door->changeLayer) {
            // Layer 10 becomes 0 and every other layer becomes 10, so an object that began on 0 is
            // back there after two passes.
            if (obj) obj->setLayer(obj->layer() == kDarkLayer ? 0 : kDarkLayer);
        }
        // A door gives interface input back before the screen clears; without a door it stays off
        // until the closing steps.
        SetRaycasters(true);
    } else if (camera && follow) {
        camera->orthographicSize =
            follow->CalcRatioZoom(TutorialComplete() ? kZoomTutorialDone : kZoomInTutorial);
    }
    // Forgotten now, so that a later fade-in without a door takes the plain zoom.
    infosTriggers.reset();

    // 3.
    const bool transition = changeScene || changeWorld;
    if (transition && events && !events->endGame) events->UpdateCameraPos();

    // 4.
    if (spriteFade) spriteFade->color = fadeColorIn;
    SetAlpha(fadeColorIn.a);
    float elapsed = 0.0f;
    bool landed = false;
    while (elapsed < fadeTime) {
        co_await EndOfFrame();
        elapsed += engine::Time::deltaTime();
        const float a = 1.0f - std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
        ApplyAlpha(a);
        // True while elapsed is below half of fadeTime, so normally met on the first pass;
        // `landed` keeps it to a single run.
        if (changeWorld && !landed && a > 0.5f) {
            landed = true;
            if (events) events->PlayerChangeWorldAnim(false);
            // A watcher from an earlier change may still be waiting for its animation state; two
            // of them could shake the camera twice.
            if (shakeWatch_.running()) StopRoutine(shakeWatch_);
            shakeWatch_ = StartRoutine(CheckToShakeCamera());
        }
    }

    // 5.
    if (canvasOver) canvasOver->SetActive(false);

    // 6-8.
    if (events && events->endGame) {
        // The flag is used up here, and neither movement nor interface input is handed back on
        // this path.
        events->endGame = false;
    } else {
        if (events) events->ActivePlayerController();
        if (changeWorld) {
            engine::SceneObject* character = gm ? gm->activatedPlayer.get() : nullptr;
            // Holds control back until the landing animation is over. The character is read again
            // each frame because the active one can change, and a null one ends the wait.
            while (HasActionLayer(character) && !LayerShows(character, kActionLayer, "Idle")) {
                co_await NextFrame();
                character = gm ? gm->activatedPlayer.get() : nullptr;
            }
            // The excluded world has its own start in step 10, which depends on a saved key.
            if (events && gm && gm->worldNow != WORLD::Dinossauro) events->Tutorial();
        }
        if (changeScene || changeWorld) {
            if (events) events->CanMovePlayer(true);
            engine::Log::Debug("terminou");
            if (gm) gm->resume();
        }
        if (evntClick && evntClick->currentObjectUI) evntClick->currentObjectUI->lockCamera = false;
        SetRaycasters(true);
    }

    // 9.
    isFading = false;
    changeScene = false;
    changeWorld = false;
    noItem = false;

    // 10.
    if (gm && events && gm->worldNow == WORLD::Dinossauro && !AppPrefs::HasKey(kDinoTutorialKey)) {
        events->Tutorial();
        co_await Seconds(1.0f);
        if (auto* hint = scene().FindObjectOfType<TutorialAcelerometer>(true))
            hint->ActvPensamento();
    }
    engine::Log::Debug("acabou");
}

// Runs beside FadeIn and polls once per frame for the moment the character hits the ground. It
// ends without a shake when playerOrvik is absent or inactive, in the end game, or when there is
// no shaker.
engine::Routine CameraFade::CheckToShakeCamera() {
    TakeReferences();
    if (!gm || !gm->playerOrvik || !gm->playerOrvik->activeInHierarchy()) co_return;
    if (gm->events && gm->events->endGame) co_return;
    while (!LayerShows(gm->playerOrvik.get(), kActionLayer, "caraNoChao")) {
        co_await NextFrame();
        // Both can disappear during the wait, and LayerShows would then stay false for good.
        if (!gm || !gm->playerOrvik) co_return;
    }
    engine::CameraShaker* shaker = gm->cameraShake.get();
    if (!shaker) co_return;
    const engine::ShakeHandle shake =
        shaker->StartShake(kShakeMagnitude, kShakeRoughness, kShakeFadeIn);
    // The shake holds for half a second, then takes one second to die away.
    co_await Seconds(kShakeHold);
    shake.StartFadeOut(kShakeFadeOut);
}

}  // namespace game
