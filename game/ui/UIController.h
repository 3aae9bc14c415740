#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/PainelStatus.h"

namespace game {

class ChavesCountUI;
class Events;
class GameMaster;
class MenuSlider;
class MoveStarNewUI;
class SplashScreenScript;
class UiWorldButton;

// The interface controller on the main canvas: the overlay panels (which pause the game while
// open), the back key, the book list, the character buttons, interface sounds and the language
// selector.
class UIController : public engine::Behaviour {
    ORVIK_COMPONENT("UIController")
  public:
    // Interface sounds this controller plays itself.
    static constexpr int kSoundPanel = 4;
    static constexpr int kSoundLockedBook = 5;
    static constexpr int kLanguages = 11;

    static inline engine::Ref<UIController> instance;

    engine::Ref<GameMaster> gm;
    engine::Ref<Events> events;

    // Scene settings.
    PainelStatus painelStatus = PainelStatus::Splashscreen;
    engine::Ref<engine::SceneObject> painelMenu;     // its children are the panels by status
    engine::Ref<engine::SceneObject> pnWorldLivros;  // the book list panel
    engine::Ref<engine::SceneObject> btHub;          // the hub (van) entry, with a UiWorldButton
    engine::Ref<engine::SceneObject> livroNovo;      // new-book badge
    engine::Ref<engine::SceneObject> livroHubDesbloquear;  // unlock indicator at the next book
    engine::Ref<ChavesCountUI> chavesCountUI;
    engine::Ref<MenuSlider> menuSlider;
    engine::Ref<MoveStarNewUI> moveStar;
    std::vector<engine::Ref<engine::CanvasGroup>> pnCreditos;  // the credit pages
    engine::Ref<engine::SceneObject> pnExitGame;               // the exit confirmation
    engine::Ref<engine::SceneObject> ageGate;  // the parental gate in front of the store links
    engine::Ref<SplashScreenScript> splashScreen;
    std::vector<engine::Ref<engine::SceneObject>> disableAndroid;
    engine::Ref<engine::AudioSource> sfxSourceUI;  // never muted by the panels
    std::vector<std::shared_ptr<engine::AudioClip>> sfxAudios;
    engine::Ref<engine::ScrollRect> scrollLanguage;  // its horizontal bar: language index / 10
    engine::Ref<engine::SceneObject> pnCarregando;

    // Filled at run time.
    engine::Ref<engine::SceneObject> menuAtivado;  // the panel shown
    std::vector<engine::Ref<engine::SceneObject>> pnMenuObj;
    std::vector<engine::Ref<engine::SceneObject>> listLivros;  // the entries, then btHub
    engine::Ref<engine::SceneObject> newUnlocked;              // the entry the new-book mark marks
    engine::RoutineHandle creditsScene;
    engine::Ref<engine::SceneObject> uiOrvikTween;
    engine::Ref<engine::SceneObject> uiLunessaTween;

    void ActvePainel(int i);
    void ActvePause() { ActvePainel(static_cast<int>(PainelStatus::Pause)); }
    void ActveNewGame() { ActvePainel(static_cast<int>(PainelStatus::NewGame)); }
    void ActveCreditos() { ActvePainel(static_cast<int>(PainelStatus::Creditos)); }
    void DesactvPainel();
    // The more-games button: the age panel over the pause panel, and the parental gate on top.
    void ActveAgeRestrict();
    // The gate was answered right: the store page opens and the pause panel comes back.
    void MoreGamesLoad();
    // The gate was closed: back to the pause panel.
    void MoreGamesAgeGateFailed();
    // Hides the exit confirmation and, outside the splash, resumes the game.
    void ReturnGame();
    void QuitApp();
    // The new-game confirmation's yes: the saved game is wiped and the scene starts afresh.
    void NewGame();
    // Shows the exit confirmation (its button on the pause panel).
    void ShowExitGame();
    // Toggles the book list and refreshes each entry's look from the progression.
    void AtualizaListaLivros();
    // Animates the two character buttons; orvikLarge when Orvik becomes the active one.
    void CharacterUIPosition(bool orvikLarge);
    // Plays interface sound i once (nothing for an index without a clip).
    void PlayEffect(int i);
    // A book entry whose book needs more keys than the backpack holds drops the backpack.
    void ShowKeyNeeded(UiWorldButton* uiWorld);
    // The language selector's arrows (a step such as 0.1, wrapping) and its scroll bar.
    void ChangeScrollPosition(float value);
    void ChangeLanguageScrollRect();

    // The panel of a status, or nullptr.
    engine::SceneObject* Panel(PainelStatus status) const;
    // A tenth-rounded value, halves to even (the selector's 11 stops).
    static float RoundToTenth(float value);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void Init();
    void BackKey();
    void ResumeGame();
    void SetEffectSourcesMuted(bool muted);
    bool BookOpen(const UiWorldButton& entry) const;
    engine::Routine OpenPanel(PainelStatus status);
    engine::Routine CreditsCycle();
    engine::Scrollbar* LanguageBar() const;
    // Puts the bar and the strip at a stop without choosing the language again.
    void ShowLanguageStop(float value);
    bool init_ = false;
    bool showingStop_ = false;
    float pendingStop_ = -1.0f;
    bool closeAgeGate_ = false;
};

}  // namespace game
