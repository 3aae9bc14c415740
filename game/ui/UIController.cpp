/*
 * Runs the game's menu panels, the back key, the book list, the two character buttons, interface
 * sounds and the language selector. Opening a panel goes through ActvePainel, which records
 * painelStatus and starts the OpenPanel routine; that holds the player, mutes effects and pauses
 * the game. DesactvPainel undoes the hold and the mute, but resuming is a separate call, made by
 * ReturnGame or BackKey. Init collects the panels and book entries once, and the entry points that
 * need them call it first. Language changes are applied at once and settled again in LateUpdate.
 */
#include "game/ui/UIController.h"

#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/base/Application.h"
#include "engine/base/ClassStatics.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiCallRegistry.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/localization/LanguageManager.h"
#include "game/movement/CameraFade.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/MoveStarNewUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/progression/UnlockWorld.h"
#include "game/tween/NightTween.h"
#include "game/ui/AgeGatePopUp.h"
#include "game/ui/MenuSlider.h"
#include "game/ui/NativeAppStore.h"
#include "game/ui/SplashScreenScript.h"

// Binds the scene's stored settings and callable methods to this class by the quoted names. The
// strings must match what the scenes hold, so renaming a member in C++ leaves its string as it is.
ORVIK_REGISTER_COMPONENT(game::UIController, "UIController", s) {
    using T = game::UIController;
    s.field("painelStatus", &T::painelStatus)
        .field("painelMenu", &T::painelMenu)
        .field("pnWorldLivros", &T::pnWorldLivros)
        .field("btHub", &T::btHub)
        .field("livroNovo", &T::livroNovo)
        .field("livroHubDesbloquear", &T::livroHubDesbloquear)
        .field("chavesCountUI", &T::chavesCountUI)
        .field("menuSlider", &T::menuSlider)
        .field("moveStar", &T::moveStar)
        .field("pnCreditos", &T::pnCreditos)
        .field("pnExitGame", &T::pnExitGame)
        .field("ageGate", &T::ageGate)
        .field("splashScreen", &T::splashScreen)
        .field("disableAndroid", &T::disableAndroid)
        .field("sfxSourceUI", &T::sfxSourceUI)
        .field("sfxAudios", &T::sfxAudios)
        .field("scrollLanguage", &T::scrollLanguage)
        .field("pnCarregando", &T::pnCarregando)
        .field("newUnlocked", &T::newUnlocked)
        .method("ActvePause", &T::ActvePause)
        .method("ActveNewGame", &T::ActveNewGame)
        .method("ActveCreditos", &T::ActveCreditos)
        .method("DesactvPainel", &T::DesactvPainel)
        .method("ActveAgeRestrict", &T::ActveAgeRestrict)
        .method("MoreGamesLoad", &T::MoreGamesLoad)
        .method("MoreGamesAgeGateFailed", &T::MoreGamesAgeGateFailed)
        .method("ReturnGame", &T::ReturnGame)
        .method("QuitApp", &T::QuitApp)
        .method("NewGame", &T::NewGame)
        .method("ShowExitGame", &T::ShowExitGame)
        .method("AtualizaListaLivros", &T::AtualizaListaLivros)
        .method("ChangeLanguageScrollRect", &T::ChangeLanguageScrollRect);
}

namespace {
// These three handlers take an argument, an int or a float, and are registered here rather than in
// the method list above. The constant exists only so that the registrations run during static
// initialization; its value is not used.
[[maybe_unused]] const int kUiCalls =
    engine::UiCallRegistry::Register<game::UIController>("UIController", "ActvePainel",
                                                         &game::UIController::ActvePainel) +
    engine::UiCallRegistry::Register<game::UIController>("UIController", "PlayEffect",
                                                         &game::UIController::PlayEffect) +
    engine::UiCallRegistry::Register<game::UIController>("UIController", "ChangeScrollPosition",
                                                         &game::UIController::ChangeScrollPosition);
}  // namespace

namespace {
// The static instance outlives a single scene object, so a reset is registered that empties it
// together with the other class statics.
[[maybe_unused]] const int kResetUIController =
    engine::ClassStatics::Register([] { game::UIController::instance.reset(); });
}  // namespace

namespace game {

using engine::Wait::EndOfFrame;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

// Holds the number of the language stop, not the bar position: 3 is stored for a bar at 0.3. It is
// written and read as a float, and both sides must keep to that.
constexpr const char* kUiLanguageKey = "_language_";
constexpr const char* kUiFirstBookFantasyKey = "_firstBookFantasy_";
constexpr float kUiCharacterTweenSeconds = 1.0f;
constexpr float kUiSmallButtonScale = 0.8f;

// Splashscreen counts as a panel too, so BackKey has to test for it separately before closing
// anything.
bool IsUiPanelUp(PainelStatus s) { return s != PainelStatus::None; }

}  // namespace

// Turns a bar position into the nearest of its stops in tenths: 0.32 becomes 3.2, then 3, then
// 0.3. It also removes the small float error left by adding steps.
float UIController::RoundToTenth(float value) {
    return std::nearbyint(value * 10.0f) / 10.0f;  // the default rounding: halves to even
}

// The numeric value of the status is the child index under painelMenu, so the order of the panels
// in the scene must match the enum. Once the list is filled, a status past its end gives nullptr,
// which callers have to test.
engine::SceneObject* UIController::Panel(PainelStatus status) const {
    const auto i = static_cast<size_t>(status);
    if (i < pnMenuObj.size()) return pnMenuObj[i].get();
    // Before the first run: straight from the panel parent.
    if (pnMenuObj.empty() && painelMenu &&
        static_cast<int>(i) < painelMenu->transform().childCount())
        return &painelMenu->transform().GetChild(static_cast<int>(i))->gameObject();
    return nullptr;
}

engine::Scrollbar* UIController::LanguageBar() const {
    return scrollLanguage ? scrollLanguage->horizontalScrollbar.get() : nullptr;
}

void UIController::Start() { Init(); }

// Runs once, from Start or from whichever entry point is called first, since an interface call may
// come before Start. Later calls return at the flag, so children added to the panel or book
// parents afterwards are not picked up.
void UIController::Init() {
    if (init_) return;
    init_ = true;
    instance = this;
    gm = GameMaster::Instance();
    if (gm) events = gm->events;
    listLivros.clear();
    if (pnWorldLivros) {
        const engine::Transform& list = pnWorldLivros->transform();
        for (int i = 0; i < list.childCount(); ++i)
            listLivros.emplace_back(&list.GetChild(i)->gameObject());
    }
    // The hub button is not a child of the list parent, so it is appended by hand and is always
    // the last entry.
    if (btHub) listLivros.push_back(btHub);
    pnMenuObj.clear();
    if (painelMenu) {
        const engine::Transform& panels = painelMenu->transform();
        for (int i = 0; i < panels.childCount(); ++i)
            pnMenuObj.emplace_back(&panels.GetChild(i)->gameObject());
    }
    for (auto& o : disableAndroid)
        if (o) o->SetActive(false);
    // With the preference at 1 the second and third books swap places on screen: child 1 moves to
    // index 2 and the old child 2 slides to 1. listLivros was filled before this and keeps the
    // earlier order, so its indices no longer equal the sibling indices.
    if (pnWorldLivros && AppPrefs::GetInt(kUiFirstBookFantasyKey) == 1 &&
        pnWorldLivros->transform().childCount() > 2)
        pnWorldLivros->transform().GetChild(1)->SetSiblingIndex(2);
    // Takes up the panel for the status set beforehand, so that the first DesactvPainel has
    // something to hide.
    menuAtivado = Panel(painelStatus);
}

// ---- panels ----

void UIController::SetEffectSourcesMuted(bool muted) {
    SoundController* sound = gm ? gm->soundController.get() : nullptr;
    if (!sound) return;
    for (size_t i = 0; i < sound->sourceSFX.size(); ++i) {
        engine::AudioSource* source = sound->sourceSFX[i].get();
        if (!source || source == sfxSourceUI.get()) continue;
        if (muted)
            source->volume = 0.0f;
        else if (i < sound->sfxVolume.size())
            source->volume = sound->sfxVolume[i];
    }
}

// The status is recorded before the routine starts because CreditsCycle ends at once when
// painelStatus is not Creditos. The routine gets its own copy, so a later change of painelStatus
// does not alter which panel it opens.
void UIController::ActvePainel(int i) {
    Init();
    painelStatus = static_cast<PainelStatus>(i);
    StartRoutine(OpenPanel(painelStatus));
}

engine::Routine UIController::OpenPanel(PainelStatus status) {
    // 1.
    if (events) events->CanMovePlayer(false);
    SetEffectSourcesMuted(true);
    PlayEffect(kSoundPanel);
    if (gm) {
        gm->pause();
    }
    // 2.
    engine::SceneObject* panel = Panel(status);
    if (!panel) {
        engine::Log::Error("UIController " + gameObject().path() + ": no panel for status " +
                           std::to_string(static_cast<int>(status)));
        co_return;
    }
    // The panel that was up before is not hidden. A confirmation therefore lies over the pause
    // panel, and DesactvPainel relies on finding that one still active underneath.
    panel->SetActive(true);
    menuAtivado = panel;
    // 3.
    if (status == PainelStatus::Creditos) {
        // A cycle from an earlier opening may still be in one of its waits, since it checks the
        // status only once per page. Without the stop, two cycles would fade the same pages
        // against each other.
        StopRoutine(creditsScene);
        engine::Analytics::events().LogEvent("Options", engine::AnalyticsService::kParameterGroupId,
                                             "credits");
        creditsScene = StartRoutine(CreditsCycle());
        co_await EndOfFrame();
        co_return;
    }
    // 4.
    co_await EndOfFrame();
    if (status == PainelStatus::Pause) {
        // The saved stop number becomes a bar position: 3 gives 0.3. This shows the stored
        // language without setting it again.
        const float saved = AppPrefs::GetFloat(kUiLanguageKey);
        ShowLanguageStop(saved / 10.0f);
        engine::Log::Debug(std::to_string(saved) + " index");
        co_await EndOfFrame();
    }
}

// Closes the top panel, in one of two ways. Over an active pause panel only the top one goes, and
// the player hold and the mute remain because the pause goes on. Otherwise everything is hidden
// and both are lifted. The game clock is not touched here; callers resume it themselves.
void UIController::DesactvPainel() {
    Init();
    // 1. A confirmation or the age panel over the pause panel goes back to it.
    if (painelStatus == PainelStatus::NewGame || painelStatus == PainelStatus::AgeRestrict ||
        painelStatus == PainelStatus::None) {
        if (menuAtivado) menuAtivado->SetActive(false);
        engine::SceneObject* pause = Panel(PainelStatus::Pause);
        if (pause && pause->activeSelf()) {
            painelStatus = PainelStatus::Pause;
            menuAtivado = pause;
        }
        return;
    }
    // 2.
    for (auto& p : pnMenuObj)
        if (p) p->SetActive(false);
    SoundController* sound = gm ? gm->soundController.get() : nullptr;
    // The volumes come back only if returnSFXState allows it; otherwise opening and closing a
    // panel would turn switched-off effects on again.
    if (!sound || sound->returnSFXState()) SetEffectSourcesMuted(false);
    // While tutorialStart is set the player stays held, so closing a panel does not release
    // movement in the middle of it.
    if (events && !events->tutorialStart) events->CanMovePlayer(true);
    if (menuAtivado) menuAtivado->SetActive(false);
    menuAtivado.reset();
    painelStatus = PainelStatus::None;
}

// Asks the gate before the store opens. Without a gate object nothing is opened at all. The
// listeners are added before the gate is activated, so an answer always finds them in place.
void UIController::ActveAgeRestrict() {
    if (!ageGate) {
        engine::Log::Error("UIController " + gameObject().path() +
                           ": no parental gate; the store links stay closed");
        return;
    }
    // The gate empties both lists after each answer, so they are filled for every asking.
    AgeGatePopUp::ageGatePositive.Add(*this, &UIController::MoreGamesLoad);
    AgeGatePopUp::ageGateNegative.Add(*this, &UIController::MoreGamesAgeGateFailed);
    ActvePainel(static_cast<int>(PainelStatus::AgeRestrict));
    ageGate->SetActive(true);
}

void UIController::MoreGamesLoad() {
    NativeAppStore::OpenMoreGames();
    // Called from inside the gate's own routine: it is closed in the next update, not here.
    closeAgeGate_ = true;
}

// Closes the gate after either answer: a refusal calls it directly, a pass reaches it through
// closeAgeGate_ in Update. The status check keeps it from closing some other panel that has been
// opened since.
void UIController::MoreGamesAgeGateFailed() {
    if (ageGate) ageGate->SetActive(false);
    if (painelStatus == PainelStatus::AgeRestrict) DesactvPainel();
}

void UIController::ResumeGame() {
    if (gm) gm->resume();
}

void UIController::ReturnGame() {
    Init();
    if (pnExitGame) pnExitGame->SetActive(false);
    // On the splash panel only the exit question is hidden; the player is not released and the
    // game is not resumed.
    if (painelStatus == PainelStatus::Splashscreen) return;
    if (events && !events->tutorialStart) events->CanMovePlayer(true);
    ResumeGame();
}

void UIController::ShowExitGame() {
    if (pnExitGame) pnExitGame->SetActive(true);
}

void UIController::QuitApp() { engine::Application::Quit(); }

void UIController::NewGame() {
    if (gm) gm->Reset(true);
}

// Shows the credits pages in turn, without end. Alpha moves by 2 per second, so a page takes 0.5 s
// to fade in, 3 s on show, 0.5 s to fade out and 0.5 s of gap, about 4.5 s in all. The status is
// checked only after the gap, so the loop can outlast the closed panel by up to one page. An unset
// page skips its fades but keeps its waits.
engine::Routine UIController::CreditsCycle() {
    for (auto& page : pnCreditos)
        if (page) page->alpha = 0.0f;
    if (painelStatus != PainelStatus::Creditos || pnCreditos.empty()) co_return;
    size_t index = 0;
    for (;;) {
        // Held as a Ref and tested again on every pass of the fades, because the page may go away
        // during a wait.
        engine::Ref<engine::CanvasGroup> page = pnCreditos[index];
        while (page && page->alpha < 1.0f) {
            page->alpha = std::min(1.0f, page->alpha + 2.0f * engine::Time::deltaTime());
            co_await NextFrame();
        }
        co_await Seconds(3.0f);
        while (page && page->alpha > 0.0f) {
            page->alpha = std::max(0.0f, page->alpha - 2.0f * engine::Time::deltaTime());
            co_await NextFrame();
        }
        co_await Seconds(0.5f);
        index = (index + 1) % pnCreditos.size();
        if (painelStatus != PainelStatus::Creditos) {
            for (auto& p : pnCreditos)
                if (p) p->alpha = 0.0f;
            co_return;
        }
    }
}

// ---- the back key ----

void UIController::Update() {
    // Done before the key is read, so that a back key in the same frame already sees the status
    // after the gate has closed.
    if (closeAgeGate_) {
        closeAgeGate_ = false;
        MoreGamesAgeGateFailed();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackKey();
}

void UIController::BackKey() {
    Init();
    if (!gm) return;
    CameraFade* fade = gm->cameraFade.get();
    // 1. A world change (or the hub overlay) is under way.
    if (fade && fade->changeWorld) {
        engine::SceneObject* hub = static_cast<size_t>(WORLD::Van) < gm->worlds.size()
                                       ? gm->worlds[static_cast<size_t>(WORLD::Van)].get()
                                       : nullptr;
        engine::SceneObject* splash = Panel(PainelStatus::Splashscreen);
        // During a world change the key is swallowed, except that it dismisses the hub when that
        // is showing and the splash panel is not over it.
        if (hub && hub->activeSelf() && !(splash && splash->activeSelf())) fade->DesactiveHub();
        return;
    }
    // 2. The hub.
    if (gm->worldNow == WORLD::Van) {
        if (!IsUiPanelUp(painelStatus)) {
            if (events) events->CanMovePlayer(false);
            gm->pause();
            ReturnGame();
        } else if (painelStatus != PainelStatus::Splashscreen) {
            DesactvPainel();
            ReturnGame();
        } else {
            ReturnGame();
        }
        return;
    }
    // 3. Elsewhere: pause, exit confirmation, resume.
    if (!IsUiPanelUp(painelStatus)) {
        ActvePainel(static_cast<int>(PainelStatus::Pause));
    } else if (painelStatus == PainelStatus::Pause && pnExitGame && !pnExitGame->activeSelf()) {
        ShowExitGame();
    } else if (painelStatus != PainelStatus::Splashscreen) {
        if (pnExitGame) pnExitGame->SetActive(false);
        DesactvPainel();
        ResumeGame();
    }
}

// ---- the book list ----

bool UIController::BookOpen(const UiWorldButton& entry) const {
    // Looked up by the entry's world, so the entries may stand in any order.
    const int world = static_cast<int>(entry.worldButton);
    // livrosAtivos runs opposite to the world numbers: world 0 is found at index kBooks - 1, and
    // world kBooks - 1 at index 0. A world outside that range, or a missing game master, counts as
    // open, so such an entry is never locked.
    const int book = static_cast<int>(UnlockWorld::kBooks) - 1 - world;
    if (!gm || world < 0 || book < 0 || static_cast<size_t>(book) >= gm->livrosAtivos.size())
        return true;
    return gm->livrosAtivos[static_cast<size_t>(book)];
}

// Toggles the list and then refreshes its entries. Each call flips the visibility, except while
// events->uiWorld is set, so it must not be called just to refresh during play.
void UIController::AtualizaListaLivros() {
    Init();
    if (!pnWorldLivros) return;
    // A world change only refreshes the entries: the list was closed for the trip and stays
    // closed over the new world.
    const bool worldChange = events && events->uiWorld;
    // 1.
    const bool wasActive = pnWorldLivros->activeSelf();
    ChavesCountUI* backpack =
        chavesCountUI ? chavesCountUI.get() : ChavesCountUI::chavesCount.get();
    if (!worldChange) {
        if (!wasActive) {
            pnWorldLivros->SetActive(true);
            if (backpack) backpack->CallChaveMenu(false);
        }
        // 2.
        if (wasActive) {
            pnWorldLivros->SetActive(false);
            if (livroNovo) livroNovo->SetActive(false);
            if (backpack) backpack->CallChaveMenu(true);
        } else if (livroNovo && livroNovo->activeSelf() && newUnlocked) {
            // When the list opens with livroNovo active, that object stays up and only the
            // newUnlocked picture is switched off. The call that closes the list then hides
            // livroNovo.
            if (auto* image = newUnlocked->GetComponent<engine::Image>()) image->SetEnabled(false);
        } else if (livroNovo) {
            livroNovo->SetActive(false);
        }
    }
    // 3.
    if (!gm) return;
    // The smaller size only limits the loop. Index i is not used on livrosAtivos, as BookOpen
    // finds the flag by the entry's world.
    const size_t entries = std::min(gm->livrosAtivos.size(), listLivros.size());
    for (size_t i = 0; i < entries; ++i) {
        engine::SceneObject* entry = listLivros[i].get();
        if (!entry || !entry->CompareTag("BookUIChangeWorld")) continue;
        auto* world = entry->GetComponent<UiWorldButton>();
        auto* button = entry->GetComponent<engine::Button>();
        auto* image = entry->GetComponent<engine::Image>();
        if (!world || !button) continue;
        engine::Graphic* target = button->targetGraphic.get();
        // A target graphic on a child carries the click of a locked entry; the entry's own
        // button is never the one added or removed here.
        engine::SceneObject* targetObj =
            target && &target->gameObject() != entry ? &target->gameObject() : nullptr;
        auto* targetButton = targetObj ? targetObj->GetComponent<engine::Button>() : nullptr;
        if (world->worldButton == gm->worldNow) {
            // Tested before the lock, so the current world is shown as such whatever its flag
            // says. Its button is off because there is nowhere to travel to, and the marker is
            // left out for the hub.
            entry->SetActive(true);
            if (target) target->color = {1, 1, 1, 0.75f};
            button->SetEnabled(false);
            if (image) image->raycastTarget = true;
            if (world->setaHere) world->setaHere->SetActive(world->worldButton != WORLD::Van);
            world->ChangeMyImage();
        } else if (!BookOpen(*world)) {
            entry->SetActive(true);
            if (target) target->color = {1, 1, 1, 0.4f};
            button->SetEnabled(false);
            // The entry's own image stops taking the pointer, leaving it to the target graphic on
            // the child, whose button plays the locked sound.
            if (image) image->raycastTarget = false;
            if (world->setaHere) world->setaHere->SetActive(false);
            // Added only when the child has no button yet, otherwise every refresh of a locked
            // entry would add another one and the sound would play several times.
            if (targetObj && !targetButton) {
                target->raycastTarget = true;
                auto* click = targetObj->AddComponent<engine::Button>();
                // The listener holds a Ref rather than a bare this, so a click after the
                // controller is gone does nothing.
                engine::Ref<UIController> self = this;
                click->onClick.AddListener([self] {
                    if (self) self->PlayEffect(kSoundLockedBook);
                });
            }
            // Skips the clean-up at the end of the loop, which would destroy the button that a
            // locked entry needs.
            continue;
        } else {
            world->ChangeMyImage();
            if (target) target->color = {1, 1, 1, 1};
            button->SetEnabled(true);
            if (image) image->raycastTarget = true;
            if (world->setaHere) world->setaHere->SetActive(false);
        }
        // Reached by the current world and by open books: a button left on the child from the time
        // the entry was locked is removed, and the child stops taking the pointer, so clicks no
        // longer play the locked sound.
        if (targetObj && targetButton) {
            target->raycastTarget = false;
            engine::Destroy(targetButton);
        }
    }
}

// Draws attention to the key counter when the book cannot be paid for: with 3 needed and 2 held
// the counter moves, with 3 held nothing happens. A negative price always moves it. Without a game
// master the count held is taken as 0.
void UIController::ShowKeyNeeded(UiWorldButton* uiWorld) {
    if (!uiWorld || !uiWorld->unlockWorld) return;
    ChavesCountUI* backpack =
        chavesCountUI ? chavesCountUI.get() : ChavesCountUI::chavesCount.get();
    const int needed = uiWorld->unlockWorld->qntUnlockBook;
    const int held = gm ? gm->getChaves() : 0;
    if (needed >= 0 && needed <= held) return;
    if (backpack) backpack->MoveChaveMenuDown(0, true);
}

// ---- the character buttons ----

void UIController::CharacterUIPosition(bool orvikLarge) {
    Init();
    if (!gm || !gm->btOrvik || !gm->btLunessa) return;
    auto destroy = [](engine::Ref<engine::SceneObject>& t) {
        if (!t) return;
        t->SetActive(false);
        engine::Destroy(t.get());
        t.reset();
    };
    // Running tweens are removed first; otherwise a quick second switch would leave old and new
    // tweens pulling the same button to different sizes and places.
    destroy(uiOrvikTween);
    destroy(uiLunessaTween);
    engine::RectTransform* large = orvikLarge ? gm->btOrvik.get() : gm->btLunessa.get();
    engine::RectTransform* small = orvikLarge ? gm->btLunessa.get() : gm->btOrvik.get();
    // The finish callback runs about a second later, so it keeps a Ref and checks that the button
    // still exists.
    engine::Ref<engine::RectTransform> behind = small;
    auto grow =
        NightTweenParams::New()
            .Property(NTPropType::rectTransformScale, engine::Vector3{1, 1, 1})
            .Property(NTPropType::rectTransformAnchoredPosition, GameMaster::staticBtMaiorUI)
            .Ease(EaseType::BackEaseIn)
            .OnFinish([behind] {
                if (behind) behind->transform().SetAsFirstSibling();
            });
    auto shrink =
        NightTweenParams::New()
            .Property(
                NTPropType::rectTransformScale,
                engine::Vector3{kUiSmallButtonScale, kUiSmallButtonScale, kUiSmallButtonScale})
            .Property(NTPropType::rectTransformAnchoredPosition, GameMaster::staticBtMenorUI)
            .Ease(EaseType::BackEaseIn);
    engine::SceneObject* a =
        NightTween::Create(&large->gameObject(), kUiCharacterTweenSeconds, grow);
    engine::SceneObject* b =
        NightTween::Create(&small->gameObject(), kUiCharacterTweenSeconds, shrink);
    // The handles are kept by character, not by size: with orvikLarge false, the shrinking tween b
    // is the one on btOrvik.
    uiOrvikTween = orvikLarge ? a : b;
    uiLunessaTween = orvikLarge ? b : a;
}

// ---- sounds ----

void UIController::PlayEffect(int i) {
    if (i < 0 || i >= static_cast<int>(sfxAudios.size()) || !sfxAudios[static_cast<size_t>(i)])
        return;
    if (sfxSourceUI) sfxSourceUI->PlayOneShot(sfxAudios[static_cast<size_t>(i)]);
}

// ---- the language selector ----

void UIController::ChangeLanguageScrollRect() {
    engine::Scrollbar* bar = LanguageBar();
    if (!bar) return;
    if (showingStop_) return;  // the strip following the bar reports back
    const int v = static_cast<int>(std::nearbyint(bar->value() * 10.0f));
    if (v < 0 || v >= kLanguages) return;
    ShowLanguageStop(static_cast<float>(v) / 10.0f);
    LanguageManager::SetLanguage(v);
    AppPrefs::SetFloat(kUiLanguageKey, static_cast<float>(v));
}

// Moves the bar and the strip together to one position. showingStop_ is up meanwhile, so that the
// change the strip reports is not taken by ChangeLanguageScrollRect as a new choice.
void UIController::ShowLanguageStop(float value) {
    showingStop_ = true;
    if (engine::Scrollbar* bar = LanguageBar()) bar->SetValueWithoutNotify(value);
    // The strip shows the chosen language's name.
    if (scrollLanguage) scrollLanguage->setHorizontalNormalizedPosition(value);
    showingStop_ = false;
    // The strip's own handler of the bar runs after this one with the value as dragged: the
    // stop is put back once the frame's steps are done.
    pendingStop_ = value;
}

void UIController::LateUpdate() {
    // A negative value means that nothing is waiting. It is put back to -1 before the stop is
    // applied, so each request is settled once and later dragging is left alone.
    if (pendingStop_ < 0.0f) return;
    const float value = pendingStop_;
    pendingStop_ = -1.0f;
    showingStop_ = true;
    if (engine::Scrollbar* bar = LanguageBar()) bar->SetValueWithoutNotify(value);
    if (scrollLanguage) scrollLanguage->setHorizontalNormalizedPosition(value);
    showingStop_ = false;
}

// Steps the bar by value and wraps at the ends: 1.0 plus 0.1 goes to 0, and 0 minus 0.1 goes to 1.
// The small tolerance keeps a sum such as 0.9 plus 0.1 from wrapping through float error.
void UIController::ChangeScrollPosition(float value) {
    engine::Scrollbar* bar = LanguageBar();
    if (!bar) return;
    engine::Log::Debug(std::to_string(bar->value()) + " _start");
    float c = RoundToTenth(bar->value()) + value;
    if (c > 1.0f + 1e-4f) c = 0.0f;
    if (c < -1e-4f) c = 1.0f;
    // Uses setValue, not SetValueWithoutNotify as elsewhere, so that the bar's listeners learn of
    // the step.
    bar->setValue(RoundToTenth(c));
    engine::Log::Debug(std::to_string(bar->value()) + " _end");
}

}  // namespace game
