/*
 * Sets up the shared state of a game session and drives its four states: pause, resume, game over
 * and main menu. Awake() builds that state in numbered steps whose order matters: component
 * references come before the language setup that uses them, and the store's version upgrade before
 * the old-save check that reads its result. Start() then prepares the second character and scans
 * for paths. From there on Update() repeats the handlers of the current state each frame. The
 * analytics check runs beside all this and hands a failure to Update() through an atomic.
 */
#include "game/core/GameMaster.h"

#include <atomic>
#include <cmath>

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/base/ClassStatics.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/BoolListCodec.h"
#include "game/director/Events.h"
#include "game/guidance/TutorialGame.h"
#include "game/localization/LanguageManager.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/movement/PlayerController.h"
#include "game/progression/LivrosHubUnlock.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/ui/SplashScreenScript.h"
#include "game/ui/UIController.h"

// livrosAtivos is a list of bool and is read through the codec in BoolListCodec.h, so that include
// has to stay although nothing here names it.
ORVIK_REGISTER_COMPONENT(game::GameMaster, "GameMaster", s) {
    using game::GameMaster;
    s.field("targetPlayer", &GameMaster::targetPlayer)
        .field("playerOrvik", &GameMaster::playerOrvik)
        .field("playerLunessa", &GameMaster::playerLunessa)
        .field("tutorialGame", &GameMaster::tutorialGame)
        .field("livrosHubUnlock", &GameMaster::livrosHubUnlock)
        .field("cam", &GameMaster::cam)
        .field("worlds", &GameMaster::worlds)
        .field("worldGO", &GameMaster::worldGO)
        .field("livrosAtivos", &GameMaster::livrosAtivos)
        .field("btListaLivros", &GameMaster::btListaLivros)
        .field("changeCharacter", &GameMaster::changeCharacter)
        .field("mainCanvas", &GameMaster::mainCanvas)
        .field("overlapCanvas", &GameMaster::overlapCanvas)
        .field("startPosVan", &GameMaster::startPosVan)
        .field("startPosVanTarget", &GameMaster::startPosVanTarget)
        .field("chaveArrayObj", &GameMaster::chaveArrayObj)
        .field("cadeadosArrayObj", &GameMaster::cadeadosArrayObj)
        .field("teletransportArrayObj", &GameMaster::teletransportArrayObj)
        .field("npcWalkersArrayObj", &GameMaster::npcWalkersArrayObj)
        .field("chaveLivroArrayObj", &GameMaster::chaveLivroArrayObj)
        .field("ativaLoad", &GameMaster::ativaLoad)
        .field("buildVersionText", &GameMaster::buildVersionText)
        .method("ResetObjsPos", &GameMaster::ResetObjsPos)
        .method("GroundCollisions", &GameMaster::GroundCollisions);
}

namespace game {

namespace {

// The readiness check completes on a worker thread. It only sets flags; a failure is logged on
// the main thread by the master's next frame step. A check started before the last reset (an
// earlier test or run) reports into nothing.
std::atomic<int> g_analyticsRun{0};
std::atomic<int> g_analyticsFailure{-1};  // the failed DependencyStatus, until it is logged

[[maybe_unused]] const int kResetGameMaster = engine::ClassStatics::Register([] {
    // Raising the run number makes a check that is still under way fail its comparison in
    // StartAnalyticsCheck(), so a late answer cannot touch the values reset below.
    ++g_analyticsRun;
    g_analyticsFailure = -1;
    GameMaster::instance.reset();
    GameMaster::staticBtMaiorUI = {};
    GameMaster::staticBtMenorUI = {};
    GameMaster::current_level = 1;
    GameMaster::analyticsAvailable = false;
    GameMaster::hasOldSave = false;
    GameMaster::oldVersion.clear();
});

// Keys in the store. Renaming one makes the value in existing saves read as missing.
constexpr const char* kLanguageKey = "_language_";
constexpr const char* kHasOldSaveKey = "_has_old_save_";
constexpr const char* kOldVersionKey = "_old_version_";

}  // namespace

// The search covers calls made before Awake() has set the instance. Returns nullptr without an
// engine or a master in the scene; a failed search is not remembered, so the next call searches
// again.
GameMaster* GameMaster::Instance() {
    if (!instance) {
        if (engine::Engine* e = engine::Engine::currentOrNull()) {
            instance = e->scene().FindObjectOfType<GameMaster>();
        }
    }
    return instance.get();
}

void GameMaster::pause() {
    // Set before the handlers run: if one of them calls resume(), its status stands and the next
    // Update() follows it. Setting it after Invoke() would undo that change.
    status = gameStatus::Pause;
    Pause.Invoke();
}

void GameMaster::resume() {
    status = gameStatus::Resume;
    Resume.Invoke();
}

void GameMaster::gameOver() {
    status = gameStatus::GameOver;
    GameOver.Invoke();
}

void GameMaster::mainMenu() {
    status = gameStatus::MainMenu;
    MainMenu.Invoke();
}

// Calls the method of the current state again, so its handlers run at the change and then once per
// frame while the state lasts. Handlers must bear being repeated.
void GameMaster::Update() {
    ReportAnalyticsFailure();
    switch (status) {
        case gameStatus::Pause:
            pause();
            break;
        case gameStatus::Resume:
            resume();
            break;
        case gameStatus::GameOver:
            gameOver();
            break;
        case gameStatus::MainMenu:
            mainMenu();
            break;
    }
}

void GameMaster::Awake() {
    // 1. Assets from an earlier scene that nothing holds any more.
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->resources().UnloadUnusedAssets();

    // 2. The analytics readiness check runs in the background.
    StartAnalyticsCheck();

    // 3. The character-switch buttons and their two places.
    FindCharacterButtons();

    // 4. The interface, the hub, the main character and the walk target.
    if (mainCanvas) mainCanvas->gameObject().SetActive(true);
    // Step 10 compares the world roots with this value, so it must be set before then.
    worldNow = WORLD::Van;
    if (playerOrvik && startPosVan) playerOrvik->transform().setPosition(startPosVan->position());
    if (targetPlayer && startPosVanTarget) {
        targetPlayer->transform().setPosition(startPosVanTarget->position());
    }

    // 5. The switch stays hidden until the second character is unlocked.
    if (btLunessa) btLunessa->gameObject().SetActive(false);
    if (btOrvik) btOrvik->gameObject().SetActive(false);
    if (changeCharacter) {
        changeCharacter->SetEnabled(false);
        // Disabling the button component does not hide its picture, so the image is switched off
        // as well. The object itself stays active.
        if (auto* image = changeCharacter->gameObject().GetComponent<engine::Image>()) {
            image->SetEnabled(false);
        }
    }

    // 6. Every book slot locked except the last two, which keep their scene values.
    for (size_t i = 0; i + 2 < livrosAtivos.size(); ++i) livrosAtivos[i] = false;

    // 7. Awake for as long as the game runs; only the first touch counts.
    engine::Application::setKeepAwake(true);
    engine::Input::setMultiTouchEnabled(false);

    // 8.
    instance = this;

    // 9. The central components.
    events = gameObject().GetComponent<Events>();
    evntClick = gameObject().GetComponent<EventClick>();
    soundController = gameObject().GetComponent<SoundController>();
    if (mainCanvas) {
        // SetUpLanguage() in step 17 reaches the language scrollbar through this reference;
        // without a main canvas it skips the scrollbar.
        uiController = mainCanvas->gameObject().GetComponent<UIController>();
        mainCanvasGraphicRaycast =
            mainCanvas->gameObject().GetComponent<engine::GraphicRaycaster>();
    }
    if (overlapCanvas) {
        overlapCanvasGraphicRaycast =
            overlapCanvas->gameObject().GetComponent<engine::GraphicRaycaster>();
    }

    // 10. Only the hub's world root is shown.
    for (size_t i = 0; i < worlds.size(); ++i) {
        // The position in `worlds` is taken as the number of the WORLD value, so the list must
        // keep the order of the enum.
        if (worlds[i]) worlds[i]->SetActive(static_cast<int>(i) == static_cast<int>(worldNow));
    }

    // 11.
    activatedPlayer = playerOrvik;

    // 12. Book keys are counted per world for these four only.
    qntChavesWorld.Add(WORLD::Medieval, 0);
    qntChavesWorld.Add(WORLD::Dinossauro, 0);
    qntChavesWorld.Add(WORLD::Detetive, 0);
    qntChavesWorld.Add(WORLD::Fantasia, 0);

    // 13. The camera rig and what it carries.
    if (cam) {
        engine::Transform* parent = cam->transform().parent();
        // Null when the camera has no parent.
        camFather = parent ? &parent->gameObject() : nullptr;
        cameraFade = cam->gameObject().GetComponentInParent<CameraFade>(true);
        boundCamera = cam->gameObject().GetComponentInParent<BoundCamera>(true);
        cameraShake = cam->gameObject().GetComponentInParent<engine::CameraShaker>(true);
    }

    // 14. The store's version upgrade runs before any saved value is read.
    AppPrefs::HasKey(AppPrefs::kVersionKey);

    // 15.
    HandleOldSave();

    // 16.
    FillRegistries();

    // 17.
    SetUpLanguage();

    // 18. No list is ever empty.
    Pause.Add(*this, &GameMaster::doPause);
    // Pause, Resume, GameOver and MainMenu are the handler lists; the methods that run them differ
    // only in the first letter's case.
    Resume.Add(*this, &GameMaster::doResume);
    GameOver.Add(*this, &GameMaster::doGameOver);
    MainMenu.Add(*this, &GameMaster::doMainMenu);
}

void GameMaster::Start() {
    if (playerLunessa) {
        if (auto* controller = playerLunessa->GetComponent<PlayerController>()) {
            controller->lunessa = true;
        }
        playerLunessa->SetActive(false);
    }
    // Comes after Awake() has hidden the other worlds and after the second character is switched
    // off, so the scan meets the scene in that state.
    scene().system<engine::PathfindingService>().Scan();
}

void GameMaster::StartAnalyticsCheck() {
    // The callback keeps its own copy of the number. A newer check or a statics reset raises the
    // counter, and the older callback then returns without effect.
    const int run = ++g_analyticsRun;
    engine::Analytics::events().CheckAndFixDependenciesAsync(
        [run](engine::DependencyStatus status) {
            if (run != g_analyticsRun.load()) return;
            if (status == engine::DependencyStatus::Available) {
                analyticsAvailable = true;
            } else {
                // Only stored here, because this may run on a worker thread;
                // ReportAnalyticsFailure() logs it from Update().
                g_analyticsFailure = static_cast<int>(status);
            }
        });
}

void GameMaster::ReportAnalyticsFailure() {
    // Reads and clears in one step, so a failure is logged once and one arriving at the same
    // moment is not overwritten unseen. -1 means that nothing is waiting.
    const int failure = g_analyticsFailure.exchange(-1);
    if (failure < 0) return;
    engine::Log::Error(
        std::string("Could not resolve all analytics dependencies: ") +
        engine::DependencyStatusName(static_cast<engine::DependencyStatus>(failure)));
}

// Stores the places of both buttons as laid out in the scene: the Orvik button gives
// staticBtMaiorUI, the Lunessa button staticBtMenorUI. A button that is not found leaves its
// reference empty and its place unchanged, which is why step 5 tests both.
void GameMaster::FindCharacterButtons() {
    if (!changeCharacter) return;
    const engine::Transform& button = changeCharacter->transform();
    if (engine::Transform* t = button.Find("BT_Pers_Lunessa")) {
        btLunessa = t->gameObject().GetComponent<engine::RectTransform>();
    }
    if (engine::Transform* t = button.Find("BT_Pers_Orvik")) {
        btOrvik = t->gameObject().GetComponent<engine::RectTransform>();
    }
    if (btOrvik) staticBtMaiorUI = btOrvik->anchoredPosition();
    if (btLunessa) staticBtMenorUI = btLunessa->anchoredPosition();
}

// Joins two sources: the statics that the version upgrade sets in this run, and the keys written
// by an earlier run. The keys are needed because the upgrade replaces the stamp at once, so by the
// next run the stamp matches and no longer tells of an old save.
void GameMaster::HandleOldSave() {
    if (AppPrefs::GetInt(kHasOldSaveKey) == 1) {
        hasOldSave = true;
        // The saved version wins over the one just reported. After "1.4" was noted, a later update
        // from "2.0" still gives "1.4" here.
        oldVersion = AppPrefs::GetString(kOldVersionKey);
    }
    if (!hasOldSave) return;
    engine::Log::Debug(oldVersion);
    AppPrefs::SetString(kOldVersionKey, oldVersion);
    // Any version text holding "1." counts as the old format, as the first releases were read.
    if (oldVersion.find("1.") != std::string::npos) {
        // With "1.4.2" the splash screen is told to prepare a reset, the flag is saved for the
        // next run and the static is lowered for this one. With "2.0.3" none of this happens and
        // hasOldSave stays true.
        if (auto* splash = scene().FindObjectOfType<SplashScreenScript>(true)) {
            splash->prepareReset = true;
        }
        AppPrefs::SetInt(kHasOldSaveKey, 1);
        hasOldSave = false;
    }
}

void GameMaster::FillRegistries() {
    FillRegistry(chavesDictionary, chaveArrayObj, "chaveArrayObj");
    FillRegistry(cadeadosDictionary, cadeadosArrayObj, "cadeadosArrayObj");
    FillRegistry(teletransportDictionary, teletransportArrayObj, "teletransportArrayObj");
    FillRegistry(npcWalkersDictionary, npcWalkersArrayObj, "npcWalkersArrayObj");
    FillRegistry(chaveLivroDictionary, chaveLivroArrayObj, "chaveLivroArrayObj");
}

void GameMaster::FillRegistry(Registry& registry,
                              const std::vector<engine::Ref<engine::SceneObject>>& objects,
                              const char* arrayName) {
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::SceneObject* obj = objects[i].get();
        // Empty entries are skipped but still counted, so the index in the error message is the
        // position in the scene's list.
        if (!obj) continue;
        // Add() refuses a name that is already present, so the first object keeps it.
        if (!registry.Add(obj->name(), obj)) {
            // Names are the saved-game keys: a second object of one name would share them.
            engine::Log::Error("GameMaster: " + std::string(arrayName) + "[" + std::to_string(i) +
                               "] \"" + obj->path() + "\" repeats the name \"" + obj->name() +
                               "\"; names must be unique, the later object is not registered");
        }
    }
}

// The total always changes, the world count only for the four worlds entered in step 12. With 3
// keys in total, adding 1 in Van gives 4 and leaves the world counts alone, so their sum can be
// lower than the total.
void GameMaster::incrementChaves(int value) {
    chavesTotal += value;
    if (int* perWorld = qntChavesWorld.Find(worldNow)) *perWorld += value;
}

void GameMaster::ResetObjsPos() {
    for (const auto& obj : touchableGO) {
        if (!obj) continue;
        const auto* item = obj->GetComponent<ChaveClass>();
        // A key that sits in a padlock stays where it is; objects without a ChaveClass are left
        // alone too.
        if (!item || item->cadeadoIN) continue;
        if (auto* position = obj->GetComponent<ChavePosition>()) position->ResetPosIni();
    }
}

void GameMaster::GroundCollisions() {
    for (const auto& root : worlds) {
        if (!root) continue;
        // Looks at the direct children of each world root only, so ground objects nested deeper
        // are not collected. The list is appended to and not cleared here, so another call adds
        // the same objects again.
        for (engine::Transform* child : root->transform().children()) {
            if (child->gameObject().CompareTag("ground"))
                noCollision.push_back(&child->gameObject());
        }
    }
}

// 125.7 seconds become 125 and give "min: 2 sec: 5". Seconds are not padded, and minutes run on
// past 59 because there are no hours.
std::string GameMaster::ConvertTime() const {
    const double seconds = std::floor(engine::Time::state().realtimeSinceStartup);
    const auto whole = static_cast<long long>(seconds);
    return "min: " + std::to_string(whole / 60) + " sec: " + std::to_string(whole % 60);
}

// The result is saved under the language key and passed to LanguageManager::SetLanguage(), so
// renumbering would change the language of existing saves. English and unlisted languages get 1.
int GameMaster::LanguageIndexFor(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Portuguese:
            return 0;
        case SystemLanguage::Spanish:
            return 2;
        case SystemLanguage::Italian:
            return 3;
        case SystemLanguage::French:
            return 4;
        case SystemLanguage::German:
            return 5;
        case SystemLanguage::Korean:
            return 6;
        case SystemLanguage::Japanese:
            return 7;
        case SystemLanguage::Chinese:  // simplified and traditional fall to English
            return 8;
        case SystemLanguage::Russian:
            return 9;
        case SystemLanguage::Thai:
            return 10;
        default:
            return 1;
    }
}

void GameMaster::SetUpLanguage() {
    float index = 0.0f;
    // Asks for the key instead of relying on a default, because a missing key reads as 0, which is
    // also the index of Portuguese. Once saved, the index wins over the system language on later
    // runs.
    if (AppPrefs::HasKey(kLanguageKey)) {
        index = AppPrefs::GetFloat(kLanguageKey);
    } else {
        index = static_cast<float>(LanguageIndexFor(engine::Application::systemLanguage()));
        AppPrefs::SetFloat(kLanguageKey, index);
    }
    if (uiController && uiController->scrollLanguage &&
        uiController->scrollLanguage->horizontalScrollbar) {
        // The eleven indices 0 to 10 are spread over the scrollbar's range from 0 to 1: German, 5,
        // sets it to 0.5.
        uiController->scrollLanguage->horizontalScrollbar->setValue(index / 10.0f);
    }
    // Runs with or without a scrollbar, so the language is set even when the interface is missing.
    LanguageManager::SetLanguage(static_cast<int>(index));
}

}  // namespace game
