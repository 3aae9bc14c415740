#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioSource;
class DestinationSetter;
}  // namespace engine

namespace game {

class AILerp_Modify;
class BoundCamera;
class CameraFade;
class EndGameRefs;
class GameMaster;
class InfosTrigger;
class PlayerController;
class TargetMover_Touch;
class UiWorldButton;

// The event director, on the game master's object: the game's scripted moments. It locks and
// unlocks player movement, passes the character through doors, holds the camera when a book key
// is caught, serves focus requests, swaps the worlds while a world-change fade has the screen
// dark, switches between the two characters and holds analytics calls back until the service
// is ready. Other components read its flags to know what is going on.
class Events : public engine::Behaviour {
    ORVIK_COMPONENT("Events")
  public:
    // Scene settings.
    engine::Ref<engine::SceneObject> personagemTutorial;  // the tutorial panel's portrait
    std::shared_ptr<engine::Sprite> orvikTutorial;
    std::shared_ptr<engine::Sprite> lunessaTutorial;
    // The tutorial text panel: a rectangle shown at anchored position (0, 0), hidden at
    // (0, -height); its text element (found among its children, with the typing sound's
    // source), the typing sounds and how long a finished text stays.
    engine::Ref<engine::SceneObject> painelTutorial;
    engine::Ref<engine::Text> caixaTutorial;
    std::shared_ptr<engine::AudioClip> clipTextNormal;
    std::shared_ptr<engine::AudioClip> clipTextFast;
    float timeTutorial = 3.0f;
    // The ending's scene objects and credit animations, and the completed medallion's picture.
    engine::Ref<EndGameRefs> endGameRefs;
    std::shared_ptr<engine::Sprite> medalhaoCompleto;

    // Player movement is locked: a transition or scripted moment is under way.
    bool changeScene = false;
    // The last medallion was caught; the end-game sequence is due.
    bool endGame = false;
    bool endGameStarted = false;
    // An introductory tutorial is starting; world buttons wait.
    bool tutorialStart = false;
    // A boss fight is under way; world buttons wait.
    bool bossMedieval = false;
    bool bossPirata = false;
    // A focus was asked for with Focus(true, ...): a movement lock leaves it in force.
    bool lockFocus = false;
    engine::Ref<UiWorldButton> uiWorld;  // the button served during ChangeWorld
    engine::RoutineHandle waitAnalytics;
    // Tutorial text state.
    std::string textTutorial;
    bool speedText = false;  // fast typing asked for, or a quick hide
    bool endText = false;    // the last text is done (typed out when it stays, or hidden)
    engine::RoutineHandle waitTutorial;
    engine::RoutineHandle showTutorial;
    engine::RoutineHandle hideTutorial;

    // Found when first run (or on first use).
    engine::Ref<GameMaster> gm;
    engine::Ref<engine::SceneObject> playerOrvik;
    engine::Ref<engine::SceneObject> playerLunessa;
    engine::Ref<BoundCamera> boundCamera;
    engine::Ref<TargetMover_Touch> targetMover;
    engine::Ref<engine::DestinationSetter> orvikDestinationSetter;
    engine::Ref<engine::DestinationSetter> lunessaDestinationSetter;
    engine::Ref<AILerp_Modify> orvikAILerp;
    engine::Ref<AILerp_Modify> lunessaAILerp;
    engine::Ref<PlayerController> orvikPlayerController;
    engine::Ref<PlayerController> lunessaPlayerController;
    engine::Ref<CameraFade> cameraFade;

    // The camera hold of a caught key.
    static constexpr float kCatchFocusSeconds = 2.0f;
    // The saved key that unlocks the second character.
    static constexpr const char* kLunessaKey = "_lunessa_";

    // Locks (false) or unlocks (true) player movement. Locks do not nest: one unlock opens.
    void CanMovePlayer(bool actv);
    // Doors: a scene change through the fade, or a walk to another place in the same room.
    void ChangeScene(InfosTrigger& infos);
    void ChangePosition(InfosTrigger& infos);
    // Holds the camera still for two seconds after a key is caught.
    void CatchChave();
    engine::Routine Focus(bool actv, engine::Vector3 focusPos);
    // A time of 0 or less holds the focus until something else releases it.
    engine::Routine FocusTimed(float time, engine::Vector3 focusPos);
    engine::Routine WaitEndFocus(float timeFocus);

    // Called by the camera fade.
    void UpdateCameraPos();
    void ActivePlayerController();
    void PlayerChangeWorldAnim(bool actv);
    // Swaps the worlds to the one of `buttonWorld` (an object carrying a UiWorldButton), with
    // the screen dark.
    void ChangeWorld(engine::SceneObject* buttonWorld);

    // The character-switch button; refused until the second character is unlocked, and from her
    // to him while she stands in an area tagged "lunessaOnly".
    void ChangeCharacter();
    // Whether `character`'s feet overlap an active area tagged "lunessaOnly".
    static bool InLunessaOnlyArea(engine::SceneObject& character);
    engine::Routine ActivePlayerMove();

    // Delivered in order in the first frame in which the analytics service is ready; dropped
    // once its readiness check has failed.
    void CallAnalyticsEvent(const std::string& name, bool userProperty);
    size_t pendingAnalytics() const { return analyticsQueue_.size(); }

    // Tutorial texts: each key is shown once per saved game (the key is its saved flag). A
    // text asked for while another is on screen waits its turn.
    void CallTutorial(const std::string& tutorial, bool disableAfter,
                      std::function<void()> callback = {});
    void TestTutorial(const std::string& text) { CallTutorial(text, true); }
    // A tap on the panel: speeds the typing up, then hides the panel.
    void SkipTutorial();
    bool painelTutorialActiveSelf() const { return painelTutorial && painelTutorial->activeSelf(); }
    engine::Routine ShowText(std::string text, bool disableAfter);
    engine::Routine HideTextTutorial();
    engine::Routine WaitTutorial(std::string tutorial, bool disableAfter,
                                 std::function<void()> callback);
    // The opening text of the current world.
    void Tutorial();
    // The ending: the medallion rises, the beach in the hub, the two characters' talk, the
    // credits, the completion recorded and the saved game reset into a new game.
    engine::Routine StartEndGameCG();
    // Development shortcuts: the ending at once, or the backpack switched to medallions.
    void DEBUG_CALL_STARTENDGAMECG();
    void DEBUG_CALL_PREPAREENDGAME();
    // The analytics bucket of a whole play time in seconds ("Time1" up to 600 s ... "Time6").
    static const char* EndGameTimeBucket(long long seconds);

    void StopCoroutines();

    void Start() override;

  private:
    struct PendingAnalytics {
        std::string name;
        bool userProperty = false;
    };

    void TakeReferences();
    // The main character when it is active, else the second one.
    engine::SceneObject* ActiveCharacter() const;
    AILerp_Modify* ActiveFollower() const;
    PlayerController* ActiveController() const;
    void SetRaycasters(bool on);
    void SetTapToWalk(bool on);
    void SetPictureCameraLock(bool on);
    // Puts the walk target on `position` and re-plans every follower.
    void PlaceTarget(engine::Vector3 position);
    // The destination setter copies the target first, then the follower searches.
    void SearchActivePath();
    bool DoorUsable(InfosTrigger& infos, const char* what);
    engine::Routine WaitAnalyticsAvailable();
    void DeliverAnalytics(const PendingAnalytics& call);
    void SwitchTo(bool toLunessa);
    engine::AudioSource* TypingSource() const;
    void SlidePanel(float y, std::function<void()> done);
    // Steps of the ending.
    void ScatterFireworks(const std::vector<engine::Ref<engine::SceneObject>>& effects);
    void LeaveForTheBeach(EndGameRefs& refs);
    void PlaceForTheEnding(EndGameRefs& refs);
    void RecordCompletion();

    std::deque<PendingAnalytics> analyticsQueue_;
};

}  // namespace game
