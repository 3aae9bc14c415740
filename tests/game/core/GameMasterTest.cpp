/*
 * Loads small scenes from JSON text into a test harness and checks what the game master does with
 * them: the wiring at creation, the status lists it runs per frame, its counts and registries, the
 * start language and the handling of old saves. Most tests use one fixture, whose Load builds the
 * scene and then takes the master from GameMaster::Instance(); a test calls that master directly
 * and advances frames with h.Step(). What should influence creation, such as a preference, the
 * device language or the analytics service, has to be set before the scene is loaded. Old saves
 * have their own fixture, because their preferences must survive a restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/OutboxAnalyticsService.h"
#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "engine/shake/CameraShaker.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/localization/LanguageManager.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/PlayerController.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/ui/SplashScreenScript.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestHarness;

// A scene with everything the game master wires at creation.
const char* kWiredScene = R"({
  "objects": [
    { "name": "GameMaster", "components": [
        { "type": "GameMaster",
          "targetPlayer": "/Target", "playerOrvik": "/Orvik", "playerLunessa": "/Lunessa",
          "cam": "/CamRig/MainCamera",
          "worlds": ["/Worlds/Medieval", "/Worlds/Dinossauro", "/Worlds/Fantasia",
                     "/Worlds/Detetive", "/Worlds/Piratas", "/Worlds/Van"],
          "livrosAtivos": [true, true, true, false, true],
          "changeCharacter": "/MainCanvas/ChangeCharacter",
          "mainCanvas": "/MainCanvas", "overlapCanvas": "/OverlapCanvas",
          "startPosVan": "/Worlds/Van/StartPos", "startPosVanTarget": "/Worlds/Van/StartPosTarget",
          "chaveArrayObj": ["/Worlds/Medieval/Item_Balde", "/Worlds/Medieval/Item_Elmo", ""],
          "cadeadosArrayObj": ["/Worlds/Medieval/Cadeado_armadura", "/Worlds/Dinossauro/Cadeado_armadura"],
          "chaveLivroArrayObj": ["/Worlds/Medieval/Chavelivro_1"] },
        { "type": "Events" } ] },
    { "name": "Target", "tag": "playerTarget" },
    { "name": "Orvik", "tag": "Player" },
    { "name": "Lunessa", "components": [ { "type": "PlayerController" } ] },
    { "name": "Splash", "components": [ { "type": "SplashScreenScript" } ] },
    { "name": "CamRig", "components": [ { "type": "CameraFade" }, { "type": "BoundCamera" }, { "type": "CameraShaker" } ],
      "children": [ { "name": "MainCamera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] } ] },
    { "name": "Worlds", "children": [
        { "name": "Medieval", "children": [
            { "name": "Ground", "tag": "ground" },
            { "name": "Item_Balde" }, { "name": "Item_Elmo" },
            { "name": "Cadeado_armadura" }, { "name": "Chavelivro_1" },
            { "name": "Room", "children": [ { "name": "DeepGround", "tag": "ground" } ] } ] },
        { "name": "Dinossauro", "children": [ { "name": "Cadeado_armadura" }, { "name": "Ground", "tag": "ground" } ] },
        { "name": "Fantasia" }, { "name": "Detetive" }, { "name": "Piratas" },
        { "name": "Van", "active": false, "children": [
            { "name": "StartPos", "position": [3, -1, 0] },
            { "name": "StartPosTarget", "position": [4, -1.5, 0] } ] } ] },
    { "name": "MainCanvas", "active": false,
      "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" },
                      { "type": "UIController", "scrollLanguage": "/MainCanvas/Languages" } ],
      "children": [
        { "name": "ChangeCharacter",
          "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ],
          "children": [
            { "name": "BT_Pers_Orvik", "components": [ { "type": "RectTransform", "anchoredPosition": [-40, 10] } ] },
            { "name": "BT_Pers_Lunessa", "components": [ { "type": "RectTransform", "anchoredPosition": [25, -5] } ] } ] },
        { "name": "Languages",
          "components": [ { "type": "RectTransform" },
                          { "type": "ScrollRect", "horizontalScrollbar": "/MainCanvas/Languages/Bar" } ],
          "children": [ { "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Scrollbar" } ] } ] } ] },
    { "name": "OverlapCanvas",
      "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" } ] }
  ]
})";

// Counts the status lists' runs, as the gameplay components register on them.
class StatusProbe : public engine::Behaviour {
  public:
    // The counters count handler runs, not frames: a status call that runs its list at once adds
    // one on top of the runs made by Step.
    int resumes = 0;
    int pauses = 0;
    int menus = 0;
    // Makes OnResume change the status while the Resume list is still being run, the reentrant
    // case.
    bool pauseOnResume = false;
    // Not owned, and null when a test needs only the counters. Probes that share one journal show
    // their call order across objects.
    std::vector<std::string>* journal = nullptr;

    // The entry is written before pause() is called, so this probe's ".Resume" comes ahead of the
    // ".Pause" entries that the nested call produces.
    void OnResume() {
        ++resumes;
        if (journal) journal->push_back(name() + ".Resume");
        if (pauseOnResume) GameMaster::Instance()->pause();
    }
    void OnPause() {
        ++pauses;
        if (journal) journal->push_back(name() + ".Pause");
    }
    void OnMenu() { ++menus; }
    // The GameOver list is left out on purpose of the count: a test can then see that no probe
    // handler runs in that state.
    void Register(GameMaster& gm) {
        gm.Resume.Add(*this, &StatusProbe::OnResume);
        gm.Pause.Add(*this, &StatusProbe::OnPause);
        gm.MainMenu.Add(*this, &StatusProbe::OnMenu);
    }
};

// The harness owns the scene and gm only points into it. A second Load sets gm again, so object
// pointers taken from the earlier scene should not be used after it.
class GameMasterTest : public ::testing::Test {
  protected:
    // A failing ASSERT returns from Load only, not from the test that called it. The test body
    // then goes on with the gm it had, which is null on a first Load.
    void Load(const char* json = kWiredScene) {
        ASSERT_TRUE(h.LoadSceneText(json)) << h.log().entries().size();
        gm = GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
    }
    // Needs gm, so Load must come first. Probes register in the order they are made, and that
    // order decides how their entries interleave in a journal.
    StatusProbe& Probe(const std::string& name) {
        SceneObject* obj = h.scene().CreateObject(name);
        auto* probe = obj->AddComponent<StatusProbe>();
        probe->Register(*gm);
        return *probe;
    }
    // The true makes the search include inactive objects. Without it the world roots that the
    // master hides at creation could not be checked by path.
    SceneObject* Find(const char* path) { return h.scene().Find(path, true); }

    TestHarness h;
    GameMaster* gm = nullptr;
};

// The expected numbers follow from two sources of runs, the status call itself and each later
// step: one resume() and two steps give 3 resumes, while pauses stay at the 3 of the first three
// frames.
TEST_F(GameMasterTest, StartsPausedAndRunsTheCurrentStatusListOncePerFrame) {
    Load();
    StatusProbe& probe = Probe("Probe");
    EXPECT_EQ(gm->status, gameStatus::Pause);
    h.Step(3);
    EXPECT_EQ(probe.resumes, 0);
    EXPECT_EQ(probe.pauses, 3);

    gm->resume();  // runs at once, then every frame
    EXPECT_EQ(probe.resumes, 1);
    h.Step(2);
    EXPECT_EQ(probe.resumes, 3);
    EXPECT_EQ(probe.pauses, 3);

    gm->mainMenu();
    h.Step();
    // One run comes from mainMenu() itself and one from the step after it.
    EXPECT_EQ(probe.menus, 2);
    EXPECT_EQ(probe.resumes, 3);

    gm->gameOver();  // only the master's own empty handler is on that list
    h.Step();
    // The counters can only rise, so an unchanged sum of 8 proves that none of the three lists ran
    // after gameOver().
    EXPECT_EQ(probe.resumes + probe.pauses + probe.menus, 3 + 3 + 2);
}

TEST_F(GameMasterTest, PausingFromAResumeHandlerLetsTheRestOfThatInvocationRun) {
    Load();
    std::vector<std::string> journal;
    StatusProbe& first = Probe("First");
    StatusProbe& second = Probe("Second");
    first.journal = &journal;
    second.journal = &journal;
    // Second only records, so its Resume entry shows whether the outer invocation went on after
    // the nested pause.
    first.pauseOnResume = true;

    gm->resume();
    // The pause runs the Pause list at once, inside First's handler; Second still runs after.
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Resume", "First.Pause", "Second.Pause",
                                                 "Second.Resume"}));
    // The status follows the last status call, not the last handler that ran: Second's Resume
    // handler finished later, yet the game is paused.
    EXPECT_EQ(gm->status, gameStatus::Pause);
    // Emptied so that the next check sees one frame's entries alone, which must come from the
    // Pause list.
    journal.clear();
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Pause", "Second.Pause"}));
}

// incrementChaves raises the overall total in each world it is called in, but keeps a separate
// count only for the book worlds. Adding 2 in each of the six worlds brings the total to 12 while
// each separate count stays at 2.
TEST_F(GameMasterTest, KeysCountPerWorldOnlyInTheFourBookWorlds) {
    Load();
    struct Case {
        WORLD world;
        bool counted;
    };
    const Case cases[] = {{WORLD::Medieval, true}, {WORLD::Dinossauro, true},
                          {WORLD::Fantasia, true}, {WORLD::Detetive, true},
                          {WORLD::Piratas, false}, {WORLD::Van, false}};
    int total = 0;
    for (const Case& c : cases) {
        gm->worldNow = c.world;
        gm->incrementChaves(2);
        total += 2;
        EXPECT_EQ(gm->getChaves(), total);
        // Find gives null for a world without a count of its own, which is different from a count
        // of zero.
        const int* perWorld = gm->qntChavesWorld.Find(c.world);
        EXPECT_EQ(perWorld != nullptr, c.counted) << static_cast<int>(c.world);
        if (perWorld) {
            EXPECT_EQ(*perWorld, 2) << static_cast<int>(c.world);
        }
    }
    // Fantasia was counted before Detetive, yet iteration yields Detetive first. The order of the
    // map therefore does not come from the order in which keys were collected.
    std::vector<WORLD> order;
    for (const auto& [world, count] : gm->qntChavesWorld) order.push_back(world);
    EXPECT_EQ(order, (std::vector<WORLD>{WORLD::Medieval, WORLD::Dinossauro, WORLD::Detetive,
                                         WORLD::Fantasia}));
}

// No frame is stepped here, so all of this wiring has to be finished by the time the scene is
// loaded.
TEST_F(GameMasterTest, CreationWiresTheSceneAndPlacesTheMainCharacterInTheHub) {
    Load();
    EXPECT_EQ(GameMaster::instance.get(), gm);
    EXPECT_EQ(gm->worldNow, WORLD::Van);
    EXPECT_EQ(gm->activatedPlayer.get(), Find("/Orvik"));
    // The start points lie under the Van root, which the scene text has inactive, and their
    // positions are used all the same. The parents sit at the origin, so the local values in the
    // scene are also the world values.
    EXPECT_EQ(Find("/Orvik")->transform().position(), (Vector3{3, -1, 0}));
    EXPECT_EQ(Find("/Target")->transform().position(), (Vector3{4, -1.5f, 0}));

    // Only the hub's world root is shown; the main canvas is switched on.
    for (const char* world : {"/Worlds/Medieval", "/Worlds/Dinossauro", "/Worlds/Fantasia",
                              "/Worlds/Detetive", "/Worlds/Piratas"}) {
        EXPECT_FALSE(Find(world)->activeSelf()) << world;
    }
    // The scene text has both the Van root and the main canvas inactive, so these two checks prove
    // that creation switched them on.
    EXPECT_TRUE(Find("/Worlds/Van")->activeSelf());
    EXPECT_TRUE(Find("/MainCanvas")->activeSelf());

    // Every book slot is locked except the last two, which keep their scene values.
    EXPECT_EQ(gm->livrosAtivos, (std::vector<bool>{false, false, false, false, true}));

    // The character buttons: found, their places kept, hidden, the switch disabled.
    EXPECT_EQ(
        gm->btOrvik.get(),
        Find("/MainCanvas/ChangeCharacter/BT_Pers_Orvik")->GetComponent<engine::RectTransform>());
    // Orvik's place in the scene goes to staticBtMaiorUI and Lunessa's to staticBtMenorUI. Being
    // static, they do not belong to one master and are overwritten when the next scene is wired.
    EXPECT_EQ(GameMaster::staticBtMaiorUI, (Vector2{-40, 10}));
    EXPECT_EQ(GameMaster::staticBtMenorUI, (Vector2{25, -5}));
    EXPECT_FALSE(gm->btOrvik->gameObject().activeSelf());
    EXPECT_FALSE(gm->btLunessa->gameObject().activeSelf());
    // The two buttons are hidden as objects, but for ChangeCharacter it is the Button and Image
    // components that are disabled.
    EXPECT_FALSE(gm->changeCharacter->enabled());
    EXPECT_FALSE(Find("/MainCanvas/ChangeCharacter")->GetComponent<engine::Image>()->enabled());
    // These two settings belong to the application and the input system, not to the scene.
    EXPECT_TRUE(engine::Application::keepAwake());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());

    // Central components on the master's object, the canvases and the camera rig.
    EXPECT_EQ(gm->events.get(), Find("/GameMaster")->GetComponent<Events>());
    EXPECT_FALSE(gm->evntClick);  // not on this master's object
    EXPECT_EQ(gm->uiController.get(), Find("/MainCanvas")->GetComponent<UIController>());
    EXPECT_EQ(gm->mainCanvasGraphicRaycast.get(),
              Find("/MainCanvas")->GetComponent<engine::GraphicRaycaster>());
    EXPECT_EQ(gm->overlapCanvasGraphicRaycast.get(),
              Find("/OverlapCanvas")->GetComponent<engine::GraphicRaycaster>());
    // The scene links only the camera itself. The master goes up to its parent, CamRig, and takes
    // the fade, bound and shake components from there.
    EXPECT_EQ(gm->camFather.get(), Find("/CamRig"));
    EXPECT_EQ(gm->cameraFade.get(), Find("/CamRig")->GetComponent<CameraFade>());
    EXPECT_EQ(gm->boundCamera.get(), Find("/CamRig")->GetComponent<BoundCamera>());
    EXPECT_EQ(gm->cameraShake.get(), Find("/CamRig")->GetComponent<engine::CameraShaker>());
}

// The registries are keyed by object name, not by path, so objects from different worlds can
// collide.
TEST_F(GameMasterTest, RegistriesKeepRegistrationOrderAndReportARepeatedName) {
    Load();
    std::vector<std::string> items;
    for (const auto& [name, obj] : gm->chavesDictionary) items.push_back(name);
    EXPECT_EQ(items,
              (std::vector<std::string>{"Item_Balde", "Item_Elmo"}));  // the empty entry is skipped
    EXPECT_EQ(gm->chaveLivroDictionary.Find("Chavelivro_1")->get(),
              Find("/Worlds/Medieval/Chavelivro_1"));
    // The scene text gives no teletransportArrayObj at all, and a missing array leaves an empty
    // registry.
    EXPECT_EQ(gm->teletransportDictionary.Count(), 0u);

    // Two padlocks share a name: the first stays registered and the scene error names both.
    ASSERT_EQ(gm->cadeadosDictionary.Count(), 1u);
    // Entry 0 of the array, from Medieval, wins over entry 1, from Dinossauro.
    EXPECT_EQ(gm->cadeadosDictionary.Find("Cadeado_armadura")->get(),
              Find("/Worlds/Medieval/Cadeado_armadura"));
    // The message gives the field, the index and the full path of the rejected entry, since the
    // name alone would fit both objects.
    EXPECT_TRUE(h.log().contains(
        "cadeadosArrayObj[1] \"/Worlds/Dinossauro/Cadeado_armadura\" repeats the name"));
}

// Hiding Lunessa belongs to the first frame and not to creation, which is why she is still active
// before the step and hidden after it.
TEST_F(GameMasterTest, FirstRunHidesTheSecondCharacter) {
    Load();
    SceneObject* lunessa = Find("/Lunessa");
    EXPECT_TRUE(lunessa->activeSelf());
    h.Step();
    EXPECT_FALSE(lunessa->activeSelf());
    // The flag is not in the scene text; the master sets it on her controller.
    EXPECT_TRUE(lunessa->GetComponent<PlayerController>()->lunessa);
}

// The result follows the order of the worlds array, and roots without a tagged child add nothing.
// Medieval and Dinossauro are hidden at this point, so inactive worlds are searched too.
TEST_F(GameMasterTest, GroundCollectsTheGroundChildrenOfEveryWorldRoot) {
    Load();
    gm->GroundCollisions();
    std::vector<SceneObject*> ground;
    for (const auto& g : gm->noCollision) ground.push_back(g.get());
    // Direct children only: the ground inside a room is not collected.
    EXPECT_EQ(ground, (std::vector<SceneObject*>{Find("/Worlds/Medieval/Ground"),
                                                 Find("/Worlds/Dinossauro/Ground")}));
}

TEST_F(GameMasterTest, ObjectResetMovesBackOnlyItemsOutsidePadlocks) {
    Load();
    SceneObject* room = Find("/Worlds/Medieval/Room");
    // Each item starts at the scene root at (9, 9, 9), away from its home at (1.5, 2.5) inside
    // Room, so a reset that moves it cannot go unnoticed. The two items differ only in name and in
    // cadeadoIN.
    auto makeItem = [&](const char* name, bool inPadlock) {
        SceneObject* item = h.scene().CreateObject(name);
        item->AddComponent<ChaveClass>()->cadeadoIN = inPadlock;
        auto* position = item->AddComponent<ChavePosition>();
        position->posIni = {1.5f, 2.5f};
        position->worldFather = room;
        item->transform().setPosition({9, 9, 9});
        gm->touchableGO.push_back(item);
        return item;
    };
    SceneObject* loose = makeItem("Loose", false);
    SceneObject* placed = makeItem("Placed", true);
    // The list may hold empty entries, and the reset has to pass over them.
    gm->touchableGO.push_back(nullptr);

    gm->ResetObjsPos();
    EXPECT_EQ(loose->transform().parent(), &room->transform());
    // posIni is relative to worldFather, so the item is given its parent back and then its local
    // position. The z of 9 is replaced by 0.
    EXPECT_EQ(loose->transform().localPosition(), (Vector3{1.5f, 2.5f, 0}));
    EXPECT_EQ(placed->transform().position(), (Vector3{9, 9, 9}));
}

// 125.9 seconds has 125 whole seconds, which is 2 minutes and 5 seconds. 59.99 shows 59 and not
// 60, because the fraction is cut off rather than rounded.
TEST_F(GameMasterTest, ConvertTimeShowsWholeMinutesAndSecondsSinceStartUp) {
    Load();
    // The clock is written directly and no frame is stepped before it is read, so the text depends
    // on this number alone.
    engine::Time::state().realtimeSinceStartup = 125.9;
    EXPECT_EQ(gm->ConvertTime(), "min: 2 sec: 5");
    engine::Time::state().realtimeSinceStartup = 59.99;
    EXPECT_EQ(gm->ConvertTime(), "min: 0 sec: 59");
}

TEST_F(GameMasterTest, InstanceIsEmptyWithoutAGameMasterAndFoundOnceThereIsOne) {
    // Load cannot be used for this scene, since it asserts that a master exists.
    ASSERT_TRUE(h.LoadSceneText(R"({"objects": [{"name": "Nothing"}]})"));
    EXPECT_EQ(GameMaster::Instance(), nullptr);
    // A bare master: nothing to wire, and its own handlers keep every status list non-empty.
    Load(R"({"objects": [{"name": "GM", "components": [{"type": "GameMaster"}]}]})");
    EXPECT_EQ(gm->Pause.Count(), 1u);
    EXPECT_EQ(gm->Resume.Count(), 1u);
    EXPECT_EQ(gm->GameOver.Count(), 1u);
    EXPECT_EQ(gm->MainMenu.Count(), 1u);
    // With the stored handle cleared, Instance() has to find the component in the scene again
    // instead of returning null.
    GameMaster::instance.reset();
    EXPECT_EQ(GameMaster::Instance(), h.scene().Find("GM")->GetComponent<GameMaster>());
    // This master has no references set, and two frames must still pass without an error in the
    // log.
    h.Step(2);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 0u);
}

TEST_F(GameMasterTest, TheGameSceneCarriesItsGameMaster) {
    // Loads the game's real scene file instead of text, so gm has to be fetched by hand.
    ASSERT_TRUE(h.LoadScene("scenes/game.json"));
    gm = GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->status, gameStatus::Pause);
    EXPECT_TRUE(gm->events);
    EXPECT_TRUE(gm->evntClick);
    EXPECT_TRUE(gm->soundController);
    // Nothing is checked after this step; it makes the complete scene run through its first frame.
    h.Step();
}

// Completes its readiness check at once with a chosen outcome.
class FakeAnalytics : public engine::AnalyticsService {
  public:
    explicit FakeAnalytics(engine::DependencyStatus outcome) : outcome_(outcome) {}
    // Calls done before returning, on the caller's own thread. Work done directly in the callback
    // would therefore already be visible when Load returns.
    void CheckAndFixDependenciesAsync(std::function<void(engine::DependencyStatus)> done) override {
        done(outcome_);
    }
    // Agrees with the outcome given to the callback: each status other than Available reads as
    // Unavailable.
    Readiness readiness() const override {
        return outcome_ == engine::DependencyStatus::Available ? Readiness::Available
                                                               : Readiness::Unavailable;
    }
    // The event methods drop their input, because the test looks only at the readiness check.
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, std::string_view, std::string_view) override {}
    void LogEvent(std::string_view, std::string_view, int64_t) override {}
    void LogEvent(std::string_view, std::string_view, double) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}

  private:
    engine::DependencyStatus outcome_;
};

TEST_F(GameMasterTest, TheAnalyticsCheckSetsTheFlagOrLogsTheFailureOnTheMainThread) {
    // Installed before Load, since the master starts the check while the scene is being created.
    engine::Analytics::InstallEvents(
        std::make_unique<FakeAnalytics>(engine::DependencyStatus::UnavailableMissing));
    Load();
    EXPECT_FALSE(GameMaster::analyticsAvailable);
    const char* error = "Could not resolve all analytics dependencies: UnavailableMissing";
    EXPECT_FALSE(h.log().containsExact(error));  // not from the completion itself
    // Two frames, although one report is expected: the failure must reach the log in a later frame
    // and must not be repeated.
    h.Step(2);
    EXPECT_TRUE(h.log().containsExact(error));
    size_t reports = 0;
    for (const auto& e : h.log().entries()) reports += e.text == error ? 1 : 0;
    EXPECT_EQ(reports, 1u);

    // The default service checks on its own thread that its outbox can be written.
    engine::Analytics::InstallEvents(
        std::make_unique<engine::OutboxAnalyticsService>(engine::Analytics::outbox()));
    // A second Load makes a new master, which asks the service installed just above.
    Load();
    // Waits for the service's thread, without which the flag could be read before the check has
    // ended. The cast relies on the service installed a few lines earlier.
    static_cast<engine::OutboxAnalyticsService&>(engine::Analytics::events()).Join();
    // No frame has been stepped since Load: the flag is set once the check has completed, unlike
    // the error line, which waits for a frame.
    EXPECT_TRUE(GameMaster::analyticsAvailable);
}

// The language at start: the saved index, else the device language (then saved).
struct LanguageCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores.
    const char* label;
    engine::SystemLanguage device;
    float stored;  // negative: nothing saved
    // An index of a language, which the settings scrollbar shows as a tenth of its value.
    int expected;
};

class GameMasterLanguage : public GameMasterTest,
                           public ::testing::WithParamInterface<LanguageCase> {};

// The device language and the saved value are both read while the scene is created, so they are
// set first.
TEST_P(GameMasterLanguage, PicksAndSavesTheStartLanguage) {
    const LanguageCase& c = GetParam();
    engine::Application::setSystemLanguage(c.device);
    // A negative value leaves the key absent, so that the device language decides.
    if (c.stored >= 0.0f) AppPrefs::SetFloat("_language_", c.stored);
    Load();
    EXPECT_EQ(LanguageManager::currentLanguageIndex(), c.expected);
    // The default of -1 is no expected index, so a key that was not saved fails the check.
    EXPECT_FLOAT_EQ(AppPrefs::GetFloat("_language_", -1.0f), static_cast<float>(c.expected));
    // Index 8 puts the bar at 0.8 and index 3 at 0.3.
    EXPECT_FLOAT_EQ(Find("/MainCanvas/Languages/Bar")->GetComponent<engine::Scrollbar>()->value(),
                    static_cast<float>(c.expected) / 10.0f);
}

// Dutch and the two specific Chinese variants give the same index as English, while plain Chinese
// has its own, 8. In SavedWins the device speaks Portuguese, which alone would give 0, but the
// stored 3 is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, GameMasterLanguage,
    ::testing::Values(
        LanguageCase{"Portuguese", engine::SystemLanguage::Portuguese, -1, 0},
        LanguageCase{"English", engine::SystemLanguage::English, -1, 1},
        LanguageCase{"German", engine::SystemLanguage::German, -1, 5},
        LanguageCase{"Chinese", engine::SystemLanguage::Chinese, -1, 8},
        LanguageCase{"SimplifiedChinese", engine::SystemLanguage::ChineseSimplified, -1, 1},
        LanguageCase{"TraditionalChinese", engine::SystemLanguage::ChineseTraditional, -1, 1},
        LanguageCase{"Dutch", engine::SystemLanguage::Dutch, -1, 1},
        LanguageCase{"SavedWins", engine::SystemLanguage::Portuguese, 3.0f, 3}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
        return std::string(info.param.label);
    });

// Old saves: the version stamp of another release.
class GameMasterOldSave : public ::testing::Test {
  protected:
    // Preferences have to be kept here, because what the first run writes must still be there
    // after Restart.
    TestHarness h{TestHarness::Options{.persistPrefs = true}};
};

// The stamp "0.9" in the next test also has one dot and yet takes the other path, so counting dots
// is not what separates the two cases.
TEST_F(GameMasterOldSave, AStampWithOneDotOffersAResetAtEveryStart) {
    // Written before the scene exists, since the master compares the stamp while it is created.
    h.prefs().SetString("AppPrefsVersion", "1.4");
    h.prefs().SetInt("Item_Elmo_world_", 2);
    ASSERT_TRUE(h.LoadSceneText(kWiredScene));
    EXPECT_TRUE(h.scene().Find("Splash")->GetComponent<SplashScreenScript>()->prepareReset);
    EXPECT_EQ(h.prefs().GetInt("_has_old_save_"), 1);
    EXPECT_EQ(h.prefs().GetString("_old_version_"), "1.4");
    // The stamp is brought up to the running version, and the replaced one stays readable under
    // "_old_version_".
    EXPECT_EQ(h.prefs().GetString("AppPrefsVersion"), engine::Application::version());
    EXPECT_EQ(h.prefs().GetInt("Item_Elmo_world_"), 2);  // an update deletes nothing
    EXPECT_FALSE(GameMaster::hasOldSave);
    h.Step();

    // Started again with the same version: no upgrade, but the offer repeats.
    h.Restart();
    ASSERT_TRUE(h.LoadSceneText(kWiredScene));
    // By now the stamp equals the running version, so the offer has to come from what the first
    // run saved and not from a version difference.
    EXPECT_TRUE(h.scene().Find("Splash")->GetComponent<SplashScreenScript>()->prepareReset);
    EXPECT_FALSE(h.log().contains("Creating new AppPrefs."));
}

// Such a save is only remembered, through the two statics and "_old_version_". No reset is
// offered, and the "_has_old_save_" key is not written.
TEST_F(GameMasterOldSave, AStampWithoutOneDotIsKeptAsAnOldSave) {
    h.prefs().SetString("AppPrefsVersion", "0.9");
    ASSERT_TRUE(h.LoadSceneText(kWiredScene));
    EXPECT_FALSE(h.scene().Find("Splash")->GetComponent<SplashScreenScript>()->prepareReset);
    EXPECT_TRUE(GameMaster::hasOldSave);
    EXPECT_EQ(GameMaster::oldVersion, "0.9");
    EXPECT_EQ(h.prefs().GetString("_old_version_"), "0.9");
    EXPECT_FALSE(h.prefs().HasKey("_has_old_save_"));
}

}  // namespace
}  // namespace game
