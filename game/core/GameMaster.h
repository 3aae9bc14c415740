#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/CallbackList.h"
#include "game/core/OrderedMap.h"
#include "game/core/WORLD.h"
#include "game/core/gameStatus.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class GraphicRaycaster;
class CameraShaker;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BoundCamera;
class CameraFade;
class EventClick;
class Events;
class LivrosHubUnlock;
class SoundController;
class TutorialGame;
class UIController;

// The scene-wide game master. Every frame it runs the callback list of the current status, so
// one status change stops or starts every gameplay step; it starts paused. At creation it wires
// the scene: central components, the registries of named objects that saved games use, the
// main character in the hub, the language and the per-world key counters.
class GameMaster : public engine::Behaviour {
    ORVIK_COMPONENT("GameMaster")
  public:
    using Registry = OrderedMap<std::string, engine::Ref<engine::SceneObject>>;

    // Scene settings.
    engine::Ref<engine::SceneObject> targetPlayer;
    engine::Ref<engine::SceneObject> playerOrvik;
    engine::Ref<engine::SceneObject> playerLunessa;
    engine::Ref<TutorialGame> tutorialGame;
    engine::Ref<LivrosHubUnlock> livrosHubUnlock;
    engine::Ref<engine::Camera> cam;
    std::vector<engine::Ref<engine::SceneObject>> worlds;  // one root per WORLD value
    std::vector<engine::Ref<engine::SceneObject>> worldGO;
    std::vector<bool> livrosAtivos;
    engine::Ref<engine::Button> btListaLivros;
    engine::Ref<engine::Button> changeCharacter;
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::Canvas> overlapCanvas;
    engine::Ref<engine::Transform> startPosVan;
    engine::Ref<engine::Transform> startPosVanTarget;
    std::vector<engine::Ref<engine::SceneObject>> chaveArrayObj;
    std::vector<engine::Ref<engine::SceneObject>> cadeadosArrayObj;
    std::vector<engine::Ref<engine::SceneObject>> teletransportArrayObj;
    std::vector<engine::Ref<engine::SceneObject>> npcWalkersArrayObj;
    std::vector<engine::Ref<engine::SceneObject>> chaveLivroArrayObj;
    bool ativaLoad = true;
    engine::Ref<engine::Text> buildVersionText;

    // Filled at run time.
    CallbackList Pause;
    CallbackList Resume;
    CallbackList GameOver;
    CallbackList MainMenu;
    gameStatus status = gameStatus::Pause;
    engine::Ref<engine::SceneObject> activatedPlayer;
    WORLD worldNow = WORLD::Van;
    engine::Ref<Events> events;
    engine::Ref<EventClick> evntClick;
    engine::Ref<SoundController> soundController;
    engine::Ref<UIController> uiController;
    engine::Ref<engine::GraphicRaycaster> mainCanvasGraphicRaycast;
    engine::Ref<engine::GraphicRaycaster> overlapCanvasGraphicRaycast;
    engine::Ref<engine::SceneObject> camFather;
    engine::Ref<CameraFade> cameraFade;
    engine::Ref<BoundCamera> boundCamera;
    engine::Ref<engine::CameraShaker> cameraShake;  // on the camera or its parents
    engine::Ref<engine::RectTransform> btOrvik;
    engine::Ref<engine::RectTransform> btLunessa;
    std::vector<engine::Ref<engine::SceneObject>> touchableGO;
    std::vector<engine::Ref<engine::SceneObject>> noCollision;
    std::vector<engine::Ref<engine::SceneObject>> chavesColetadas;
    int chavesTotal = 0;
    OrderedMap<WORLD, int> qntChavesWorld;
    Registry chavesDictionary;
    Registry cadeadosDictionary;
    Registry teletransportDictionary;
    Registry npcWalkersDictionary;
    Registry chaveLivroDictionary;
    engine::Ref<engine::SceneObject> cenarioAtivado;

    // Class-wide values.
    static inline engine::Ref<GameMaster> instance;
    static inline engine::Vector2 staticBtMaiorUI;
    static inline engine::Vector2 staticBtMenorUI;
    static inline int current_level = 1;
    // Written by the analytics readiness check, which may complete on another thread.
    static inline std::atomic<bool> analyticsAvailable{false};
    static inline bool hasOldSave = false;
    static inline std::string oldVersion;
    static constexpr float uiMovingObjectScale = 0.7f;
    // The number behind the completion marker: the end game stores SafeHashCode of its decimal
    // text under "_zarlowTeam_", and the reset carries it over as "_endGameComplete_".
    static constexpr int kCompletionMarkerNumber = 7331;
    static int CompletionMarker();

    // The game master of the running scene (found and kept on first use), or nullptr.
    static GameMaster* Instance();

    void pause();
    void resume();
    void gameOver();
    void mainMenu();
    void doPause() {}
    void doResume() {}
    void doGameOver() {}
    void doMainMenu() {}

    void incrementChaves(int value);
    int getChaves() const { return chavesTotal; }

    void ResetObjsPos();
    void GroundCollisions();
    std::string ConvertTime() const;
    void SetUpLanguage();

    // The saved game (only while ativaLoad): every registered object gets its saved values back,
    // in a fixed order. Values of the wrong type or out of range are logged and skipped.
    void LoadGame();
    // Wipes the saved game but the language and the completion marker, and loads the scene
    // afresh. A press of a reset button passes true (reported to analytics).
    void Reset(bool btClick);
    // Deletes every key; no restart.
    void ResetSave();
    // Adds this session's whole seconds to "gameTimer".
    void OnApplicationQuit() override;

    // The language index a device language starts with (English for any other).
    static int LanguageIndexFor(engine::SystemLanguage language);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void FindCharacterButtons();
    void StartAnalyticsCheck();
    void ReportAnalyticsFailure();
    void HandleOldSave();
    void FillRegistries();
    bool gameLoaded_ = false;  // LoadGame ran: a second run would count the keys twice
    // The steps of LoadGame, in their order.
    void OpenFirstBook();
    void LoadItems();
    void LoadTeleporters();
    void LoadPadlocks();
    void LoadNpcs();
    void LoadBookKeys();
    void LoadCharacterSwitch();
    void LoadTutorial();
    static void FillRegistry(Registry& registry,
                             const std::vector<engine::Ref<engine::SceneObject>>& objects,
                             const char* arrayName);
};

}  // namespace game
