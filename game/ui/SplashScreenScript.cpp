/*
 * Takes the player from the logos to a running game, by way of the reset menu, a quick start, or
 * the logo sequence with its intro video. On the logo path several coroutines overlap: the screen
 * change may run while the video plays, and the video may end by itself or be skipped. They meet
 * in StartGame, where gameStarted lets a single start through. The game start then travels to a
 * saved or first world, or uncovers the screen by hand, before the splash objects are removed and
 * the tutorial is called. Raw pointers are fetched again after waits.
 */
#include "game/ui/SplashScreenScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedValues.h"
#include "game/director/Events.h"
#include "game/guidance/TutorialGame.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/ColliderTriggerPlayer.h"
#include "game/movement/InfosTrigger.h"
#include "game/progression/UiWorldButton.h"
#include "game/tween/NightTween.h"
#include "game/ui/UIController.h"

ORVIK_REGISTER_COMPONENT(game::SplashScreenScript, "SplashScreenScript", s) {
    using T = game::SplashScreenScript;
    s.field("splashes", &T::splashes)
        .field("speed", &T::speed)
        .field("startButton", &T::startButton)
        .field("uiWorld", &T::uiWorld)
        .field("medievalWorld", &T::medievalWorld)
        .field("infoTriggerTutorial", &T::infoTriggerTutorial)
        .field("bgMenu", &T::bgMenu)
        .field("activeGO", &T::activeGO)
        .field("canvasVideo", &T::canvasVideo)
        .field("videoTextureRect", &T::videoTextureRect)
        .field("videoIntroCanvas", &T::videoIntroCanvas)
        .field("videoPlayer", &T::videoPlayer)
        .field("menuReset", &T::menuReset)
        .field("quickStart", &T::quickStart)
        .method("SkipVideo", &T::SkipVideo)
        .method("StartGame", &T::StartGame)
        .method("AcceptReset", &T::AcceptReset)
        .method("DeclineReset", &T::DeclineReset);
}

namespace game {

using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

constexpr const char* kSplashWorldNowKey = "_worldNow_";
constexpr float kSplashPopSeconds = 1.0f;
constexpr float kSplashPopStagger = 0.1f;

}  // namespace

// The ratio is height over width, rounded to two places. 1920 by 1080 gives 0.5625, so 0.56, and
// 2340 by 1080 gives 0.46: both phones. 1024 by 768 gives 0.75, a tablet. An unknown size counts
// as a phone.
bool SplashScreenScript::IsPhoneRatio(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return true;
    const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    const float rounded = std::nearbyint(r * 100.0f) / 100.0f;  // halves to even
    return rounded <= 0.51f + 1e-5f || std::fabs(rounded - 0.56f) < 1e-5f;
}

// Sizes are in canvas units, where the screen is referenceHeight tall. A 1920 by 1080 video at
// full width on a 1024 by 768 screen with a reference of 720 is 960 wide and 540 high.
engine::Vector2 SplashScreenScript::VideoRectSize(bool useWidth, float percentage, bool verific,
                                                  float vw, float vh, float sw, float sh,
                                                  float referenceHeight) {
    if (vw <= 0 || vh <= 0 || sw <= 0 || sh <= 0) return {0, 0};
    if (!useWidth) {
        // With `verific` set, a video narrower in shape than the screen switches to the other axis
        // at full size. The width branch tests the same condition, so the inner call must pass
        // false, or the two would call each other without end.
        if (verific && vw / vh < sw / sh)
            return VideoRectSize(true, 1.0f, false, vw, vh, sw, sh, referenceHeight);
        return {percentage * referenceHeight * vw / vh, percentage * referenceHeight};
    }
    if (verific && vh / vw > sh / sw)
        return VideoRectSize(false, 1.0f, false, vw, vh, sw, sh, referenceHeight);
    const float w = percentage * (sw / sh) * referenceHeight;
    return {w, w * vh / vw};
}

void SplashScreenScript::CalcVideoRect(bool useWidth, float percentage, bool verific) {
    if (!videoTextureRect || !videoPlayer) return;
    float reference = 720.0f;
    if (canvasVideo)
        if (auto* scaler = canvasVideo->GetComponent<engine::CanvasScaler>())
            reference = scaler->referenceResolution.y;
    const engine::Vector2 size =
        VideoRectSize(useWidth, percentage, verific, static_cast<float>(videoPlayer->width()),
                      static_cast<float>(videoPlayer->height()),
                      static_cast<float>(engine::Application::screenWidth()),
                      static_cast<float>(engine::Application::screenHeight()), reference);
    // A zero size means that a dimension was not known, and the rectangle then keeps the size it
    // had.
    if (size.x > 0) videoTextureRect->setSizeDelta(size);
}

// A short list or an empty entry gives null, which StepFade reports as finished, so the sequence
// passes over a missing logo.
engine::CanvasGroup* SplashScreenScript::Splash(size_t i) const {
    return i < splashes.size() ? splashes[i].get() : nullptr;
}

bool SplashScreenScript::TutorialCompleted() const {
    return AppPrefs::GetInt(TutorialGame::kTutorialDoneKey) == 1;
}

void SplashScreenScript::Start() {
    gm = GameMaster::Instance();
    // 1.
    if (!IsPhoneRatio(engine::Application::screenWidth(), engine::Application::screenHeight())) {
        isTablet = true;
        if (videoTextureRect) {
            videoTextureRect->setAnchorMin({0.5f, 0.5f});
            videoTextureRect->setAnchorMax({0.5f, 0.5f});
        }
    }
    activeBool.assign(activeGO.size(), false);
    // Starts at 1 because object 0 is only switched on later; the others are shrunk to nothing
    // here so that PopIn can grow them.
    for (size_t i = 1; i < activeGO.size(); ++i)
        if (activeGO[i])
            if (auto* rt = activeGO[i]->GetComponent<engine::RectTransform>())
                rt->setLocalScale({0, 0, 0});
    // 3.
    if (prepareReset) {
        // No routine is started in this case: the scene waits for the player's answer, and
        // DeclineReset picks up the normal path.
        if (menuReset) menuReset->SetActive(true);
        return;
    }
    // 2.
    if (quickStart || engine::Application::skipIntro()) {
        quickStart = true;
        for (auto& group : splashes)
            if (group) group->gameObject().SetActive(false);
        if (UIController* ui = gm ? gm->uiController.get() : nullptr)
            if (engine::SceneObject* panel = ui->Panel(PainelStatus::Splashscreen))
                panel->SetActive(false);
        // The game is loaded before the routine starts, since QuickStart goes by the saved world
        // and the game master's status.
        LoadGame();
        StartRoutine(QuickStart());
    } else {
        StartRoutine(SplashSequence());
    }
}

void SplashScreenScript::LoadGame() {
    if (gm) gm->LoadGame();  // runs once per scene whoever asks
}

bool SplashScreenScript::StepFade(engine::CanvasGroup* group, float to) {
    if (!group || std::fabs(group->alpha - to) <= 1e-6f) return false;
    const float step = std::max(speed, 0.01f) * engine::Time::deltaTime();
    group->alpha =
        group->alpha < to ? std::min(to, group->alpha + step) : std::max(to, group->alpha - step);
    return true;
}

bool SplashScreenScript::StepCover() {
    CameraFade* fade = gm ? gm->cameraFade.get() : nullptr;
    if (!fade) return false;
    if (fade->canvasOver && !fade->canvasOver->activeSelf()) fade->canvasOver->SetActive(true);
    auto* group =
        fade->canvasOver ? fade->canvasOver->GetComponent<engine::CanvasGroup>() : nullptr;
    // Starting from the darker of the two layers keeps the screen from brightening for a moment
    // when only one is already up; from then on both carry the same alpha.
    float a = std::max(fade->alpha(), group ? group->alpha : 0.0f);
    if (a >= 1.0f) return false;
    a = std::min(1.0f, a + std::max(speed, 0.01f) * engine::Time::deltaTime());
    fade->SetAlpha(a);
    if (group) group->alpha = a;
    return true;
}

void SplashScreenScript::PlayVideo() {
    engine::Log::Debug("TUTORIAL INCOMPLETO");
    if (!videoPlayer || !videoPlayer->clip) {
        // Without the intro the first trip starts at once.
        engine::Log::Warning("SplashScreenScript " + gameObject().path() +
                             ": no intro video; going straight to the first world");
        EndVideo();
        return;
    }
    if (isTablet) CalcVideoRect(true, 1.0f, false);
    if (canvasVideo) canvasVideo->SetActive(true);
    videoPlayer->gameObject().SetActive(true);
    // The sound starts from silence, and VideoVolume then raises it over about a second.
    videoPlayer->SetDirectAudioVolume(0, 0.0f);
    StartRoutine(VideoVolume(true));
    videoPlayer->Play();
    if (videoIntroCanvas) videoIntroCanvas->SetActive(true);
    // The handle is kept so that SkipVideo can stop the watcher.
    waitVideo = StartRoutine(VideoWatcher());
}

// The first logo fades in, holds for 3 seconds and fades out, then the second fades in and holds
// for 1. After that either the cover closes for a returning player or the intro begins, and 6
// seconds later the screen change is started, with the intro possibly still playing.
engine::Routine SplashScreenScript::SplashSequence() {
    // 1.
    if (prepareReset) co_return;
    // 2.
    while (StepFade(Splash(0), 1.0f)) co_await NextFrame();
    co_await Seconds(3.0f);
    // 3.
    while (StepFade(Splash(0), 0.0f)) co_await NextFrame();
    if (!activeBool.empty()) activeBool[0] = true;
    if (engine::CanvasGroup* second = Splash(1)) {
        second->gameObject().SetActive(true);
        while (StepFade(second, 1.0f)) co_await NextFrame();
    }
    if (activeBool.size() > 1) activeBool[1] = true;
    co_await Seconds(1.0f);
    // 4.
    if (TutorialCompleted()) {
        if (videoPlayer) engine::Destroy(&videoPlayer->gameObject());
        if (videoIntroCanvas) engine::Destroy(videoIntroCanvas.get());
        while (StepCover()) co_await NextFrame();
    } else {
        PlayVideo();
    }
    // 5.
    co_await Seconds(6.0f);
    // The intro may have been skipped during the 6 seconds, in which case the game has started and
    // a screen change would only switch the interface off again.
    if (!changeScreen && !gameStarted) changeScreen = StartRoutine(ScreenChange());
}

// EndVideo and GameStart may stop this routine at any of its waits, so nothing after a wait can be
// relied on. That is why EndVideo asks for the load itself and FinishStart hides the logos again.
engine::Routine SplashScreenScript::ScreenChange() {
    // 1.
    LoadGame();
    engine::Log::Debug("changeScreen");
    if (gm) {
        // Clicks stay off through the change. When no trip follows, GameStart switches both
        // raycasters on again.
        if (gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(false);
        if (gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(false);
    }
    // 2. Both logos go (the second is still up when the first has long faded).
    while (StepFade(Splash(0), 0.0f)) co_await NextFrame();
    if (Splash(0)) Splash(0)->gameObject().SetActive(false);
    if (Splash(1)) {
        while (StepFade(Splash(1), 0.0f)) co_await NextFrame();
        if (Splash(1)) Splash(1)->gameObject().SetActive(false);
    }
    co_await Seconds(1.0f);
    // 3.
    if (startButton) startButton->SetEnabled(true);
    // If the intro canvas is active, the video has already been started by SplashSequence, and its
    // end will start the game; otherwise, as after a declined reset, it is started from here.
    if (TutorialCompleted()) {
        StartGame();
    } else if (!(videoIntroCanvas && videoIntroCanvas->activeSelf())) {
        PlayVideo();
    }
}

// The volume moves by the frame time, so the full range takes one second either way. The loop also
// ends when the player object is destroyed, which FinishStart does.
engine::Routine SplashScreenScript::VideoVolume(bool up) {
    const float to = up ? 1.0f : 0.0f;
    while (videoPlayer) {
        const float v = videoPlayer->GetDirectAudioVolume(0);
        if (std::fabs(v - to) < 1e-6f) break;
        const float step = engine::Time::deltaTime();
        videoPlayer->SetDirectAudioVolume(0, up ? std::min(to, v + step) : std::max(to, v - step));
        co_await NextFrame();
    }
}

// Playback may not be reported in the frame Play is called. Without the first loop the second
// would fall straight through and end the intro before it began.
engine::Routine SplashScreenScript::VideoWatcher() {
    while (videoPlayer && !videoPlayer->isPlaying()) co_await NextFrame();
    while (videoPlayer && videoPlayer->isPlaying()) co_await NextFrame();
    EndVideo();
}

void SplashScreenScript::SkipVideo() {
    StopRoutine(waitVideo);
    EndVideo();
}

// StartGame sets gameStarted before this method returns, so a second call stops at the guard and
// cannot request another trip.
void SplashScreenScript::EndVideo() {
    if (gameStarted) return;  // the watcher and a skip may both end it
    StopRoutine(changeScreen);
    StartRoutine(VideoVolume(false));
    if (videoPlayer) videoPlayer->Pause();
    LoadGame();  // the intro may end before the screen change has loaded the game
    CameraFade* fade = gm ? gm->cameraFade.get() : nullptr;
    // After the intro the trip goes to the saved world, or to the first one.
    engine::SceneObject* target = nullptr;
    // With no saved world the trip goes to medievalWorld with the tutorial's trigger. If a world
    // is saved but gives no entry, being the current one for example, there is no target and
    // GameStart uncovers the screen instead.
    if (UiWorldButton* entry = SavedWorldEntry()) {
        target = &entry->gameObject();
    } else if (!SavedValues::World(kSplashWorldNowKey) && medievalWorld) {
        target = medievalWorld.get();
        if (fade) fade->infosTriggers = infoTriggerTutorial;
    }
    if (fade && target) {
        // The screen may still be covered (the scene's first fade-in, or no intro at all).
        if (fade->alpha() > 0.0f)
            fade->ChangeWorldCovered(target);
        else
            fade->ChangeWorld(target);
        StartRoutine(KeepRoomZoom());
    }
    // The trip is requested first, because GameStart reads changeWorld to learn whether one is
    // already under way.
    StartGame();
}

void SplashScreenScript::StartGame() {
    if (gameStarted) return;
    gameStarted = true;
    StartRoutine(GameStart());
}

// Null can mean that nothing is saved, that the saved world is already the current one, or that no
// button serves it. Callers that must tell the first case from the others ask SavedValues as well.
UiWorldButton* SplashScreenScript::SavedWorldEntry() const {
    const auto saved = SavedValues::World(kSplashWorldNowKey);
    if (!saved || !gm || *saved == gm->worldNow) return nullptr;
    // The first trip's own entry serves its world: it arrives at the world's arrival point,
    // where the book list's entry would put the player on the item slots.
    if (auto* first = medievalWorld ? medievalWorld->GetComponent<UiWorldButton>() : nullptr;
        first && first->worldButton == *saved && first->posWorld)
        return first;
    // The list is indexed by the world's numeric value, so its order in the scene has to follow
    // that numbering; a gap falls back to searching the scene for a button with an arrival point.
    const auto i = static_cast<size_t>(*saved);
    if (i < uiWorld.size() && uiWorld[i]) return uiWorld[i].get();
    for (UiWorldButton* button : scene().FindObjectsOfType<UiWorldButton>(true))
        if (button->worldButton == *saved && button->posWorld) return button;
    engine::Log::Warning("SplashScreenScript " + gameObject().path() + ": the saved world " +
                         std::to_string(static_cast<int>(*saved)) +
                         " has no book list entry; starting where the game master put the player");
    return nullptr;
}

// Runs in two modes. When travelling, the world change is left to bring the picture back;
// otherwise this routine closes the cover, waits 2.5 seconds in all, and later opens it and
// resumes the game itself.
engine::Routine SplashScreenScript::GameStart() {
    CameraFade* fade = gm ? gm->cameraFade.get() : nullptr;
    // 1. The cover is up (raised here or by the logos' end): the start's own world change is
    // taken although the screen is dark.
    bool travelling = fade && fade->changeWorld;
    if (!travelling && fade) {
        if (UiWorldButton* entry = SavedWorldEntry()) {
            fade->ChangeWorldCovered(&entry->gameObject());
            StartRoutine(KeepRoomZoom());
            travelling = true;
        } else {
            while (StepCover()) co_await NextFrame();
        }
    }
    co_await Seconds(1.5f);
    // 2.
    if (videoIntroCanvas) videoIntroCanvas->SetActive(false);
    StopRoutine(changeScreen);
    co_await Seconds(1.0f);
    // 3.-4. Staying where the game master put the player: uncover by hand.
    fade = gm ? gm->cameraFade.get() : nullptr;
    if (!activeGO.empty() && activeGO[0]) activeGO[0]->SetActive(true);
    if (bgMenu) bgMenu->gameObject().SetActive(true);
    if (!travelling && fade && fade->alpha() > 0.0f) {
        auto* group =
            fade->canvasOver ? fade->canvasOver->GetComponent<engine::CanvasGroup>() : nullptr;
        // The overlay object is switched off at once, so what is seen lifting is the camera fade;
        // its group's alpha is still lowered to leave both layers at 0 for a later StepCover.
        if (fade->canvasOver) fade->canvasOver->SetActive(false);
        float a = fade->alpha();
        const float rate = std::max(speed, 0.01f);
        while (a > 0.0f) {
            a = std::max(0.0f, a - rate * engine::Time::deltaTime());
            fade->SetAlpha(a);
            if (group) group->alpha = a;
            co_await NextFrame();
            // The fade may be gone after the wait, so it is read again and the loop is left if it
            // is.
            fade = gm ? gm->cameraFade.get() : nullptr;
            if (!fade) break;
        }
        // Resumed only once the screen is clear, so play does not go on behind the cover.
        if (gm) gm->resume();
    }
    if (!travelling && gm) {
        // No fade-in hands the interface back here (the logos' change switched it off), and
        // in the van the book list is the only way out.
        if (gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(true);
        if (gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(true);
    }
    // 5.
    PopIn(true);
    // 6.
    FinishStart();
}

// Each object found starts 0.1 seconds after the one before, and an empty entry takes no slot.
// Four objects start at 0, 0.1, 0.2 and 0.3 seconds, and the last is full size after 1.3.
void SplashScreenScript::PopIn(bool animate) {
    if (engine::CanvasGroup* overlay = Splash(3)) overlay->gameObject().SetActive(false);
    float delay = 0.0f;
    for (size_t i = 1; i < activeGO.size(); ++i) {
        engine::SceneObject* o = activeGO[i].get();
        if (!o) continue;
        o->SetActive(true);
        if (!animate) {
            // Start scaled these objects to zero, so without the tween they need their full size
            // set here or they would be active yet invisible.
            if (auto* rt = o->GetComponent<engine::RectTransform>()) rt->setLocalScale({1, 1, 1});
            continue;
        }
        NightTween::Create(o, kSplashPopSeconds,
                           NightTweenParams::New()
                               .Property(NTPropType::rectTransformScale, engine::Vector3{1, 1, 1})
                               .Ease(EaseType::BackEaseOut)
                               .Delay(delay));
        delay += kSplashPopStagger;
    }
}

// The panel is closed and the logos and video are cleared away before Tutorial is called, so the
// tutorial begins on a finished screen. The video objects are destroyed here, which also ends any
// volume fade still running.
void SplashScreenScript::FinishStart() {
    Events* events = gm ? gm->events.get() : nullptr;
    CloseSplashPanel();
    for (auto& group : splashes)
        if (group) group->gameObject().SetActive(false);
    scene().system<engine::PathfindingService>().Scan();
    if (videoPlayer) engine::Destroy(&videoPlayer->gameObject());
    if (videoIntroCanvas) engine::Destroy(videoIntroCanvas.get());
    if (canvasVideo) canvasVideo->SetActive(false);
    engine::Engine::current().resources().UnloadUnusedAssets();
    if (events) events->Tutorial();
}

void SplashScreenScript::CloseSplashPanel() {
    // The splash status ends; movement is the trip's to hand back, not the panel's.
    Events* events = gm ? gm->events.get() : nullptr;
    const bool wasStarting = events && events->tutorialStart;
    if (events) events->tutorialStart = true;
    if (UIController* ui = gm ? gm->uiController.get() : nullptr) ui->DesactvPainel();
    // The earlier value is put back instead of false, so a tutorial start that was already marked
    // survives the call.
    if (events) events->tutorialStart = wasStarting;
}

engine::Routine SplashScreenScript::QuickStart() {
    // A wait begun in a first run ends in that same frame's routine step; the game starts in
    // the next frame, after every component has had its first run.
    const int64_t firstFrame = engine::Time::frameCount();
    while (engine::Time::frameCount() == firstFrame) co_await NextFrame();
    if (!gm || gm->status != gameStatus::Pause) co_return;  // already started by someone else
    // This path does not go through StartGame, so it sets the flag itself; later calls to
    // StartGame or EndVideo then return at once.
    gameStarted = true;
    CameraFade* fade = gm->cameraFade.get();
    if (!fade) {
        engine::Log::Error("SplashScreenScript " + gameObject().path() +
                           ": no camera fade in the scene");
        co_return;
    }
    for (auto& group : splashes)
        if (group) group->gameObject().SetActive(false);
    // There are three outcomes: travel to the saved world's entry, uncover the current place when
    // a world is saved but has no entry to travel to, or make the first trip when nothing is
    // saved.
    UiWorldButton* entry = SavedWorldEntry();
    if (entry) {
        fade->ChangeWorldCovered(&entry->gameObject());
        StartRoutine(KeepRoomZoom());
    } else if (SavedValues::World(kSplashWorldNowKey)) {
        // The saved world is the one shown already (the hub): uncover it.
        fade->StartFadeIn();
        gm->resume();
    } else if (medievalWorld) {
        fade->infosTriggers = infoTriggerTutorial;
        fade->ChangeWorldCovered(medievalWorld.get());
        StartRoutine(KeepRoomZoom());
    }
    if (!activeGO.empty() && activeGO[0]) activeGO[0]->SetActive(true);
    // The objects appear at full size without the staggered growth.
    PopIn(false);
    CloseSplashPanel();
    if (canvasVideo) canvasVideo->SetActive(false);
    if (videoIntroCanvas) videoIntroCanvas->SetActive(false);
}

engine::Routine SplashScreenScript::KeepRoomZoom() {
    // The first trip's fade-in zooms out for the tutorial rooms while the tutorial is not
    // completed; a world without those rooms gets the zoom of the room the player stands in.
    co_await NextFrame();
    CameraFade* fade = gm ? gm->cameraFade.get() : nullptr;
    while (fade && fade->isFading) {
        co_await NextFrame();
        fade = gm ? gm->cameraFade.get() : nullptr;
    }
    engine::SceneObject* character = gm ? gm->activatedPlayer.get() : nullptr;
    auto* triggers = character ? character->GetComponent<ColliderTriggerPlayer>() : nullptr;
    auto* area = triggers && triggers->goCollided
                     ? triggers->goCollided->GetComponent<InfosTrigger>()
                     : nullptr;
    // A zoom of 0 stands for an area that sets none, and the camera is then left as the fade-in
    // put it.
    if (area && area->cameraZoom != 0.0f && gm && gm->boundCamera)
        gm->boundCamera->ChangeZoomFunct(area->cameraZoom, 0.0f);
}

void SplashScreenScript::AcceptReset() {
    if (menuReset) menuReset->SetActive(false);
    if (gm) gm->Reset(true);
}

// The logos are not played on this path. ScreenChange then either starts the game or, if the
// tutorial was not completed, plays the intro.
void SplashScreenScript::DeclineReset() {
    if (menuReset) menuReset->SetActive(false);
    prepareReset = false;
    // The normal screen change: the saved game is loaded, then the game starts.
    if (!changeScreen) changeScreen = StartRoutine(ScreenChange());
}

}  // namespace game
