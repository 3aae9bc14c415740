/*
 * Plays passages, blocked areas and the animation sensor in scenes built from JSON, and checks
 * movement, colliders, saved values and analytics after simulated time. Load installs the event
 * recorder, builds the room and fetches the components; a test then opens or closes the passage
 * directly, or moves the player into a trigger and steps the physics. The saved game survives a
 * harness restart, so Reload can show what a second start makes of the same save. For that reason,
 * loops over several cases must restart and wipe the saved values before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/PassagemTrigger.h"

namespace {

using engine::Vector3;
using game::AppPrefs;
using game::PassagemTrigger;

// Records the grouped events.
class EventLog : public engine::AnalyticsService {
  public:
    // `group` holds the text value of the event's parameter. It is empty for an event without one,
    // and just the type name for a numeric one.
    struct Event {
        std::string name, group;
    };
    // Analytics owns the service, and each Load installs a new one, so the recorder cannot keep
    // the events itself. It writes through this shared pointer, which must be set before the first
    // event is logged.
    static inline std::vector<Event>* sink = nullptr;

    // The callback is never called; readiness() reports Available from the start instead.
    void CheckAndFixDependenciesAsync(std::function<void(engine::DependencyStatus)>) override {}
    Readiness readiness() const override { return Readiness::Available; }
    void LogEvent(std::string_view n) override { sink->push_back({std::string(n), ""}); }
    void LogEvent(std::string_view n, std::string_view, std::string_view v) override {
        sink->push_back({std::string(n), std::string(v)});
    }
    // The number itself is dropped. The marker "int" or "double" would still fail a comparison
    // with an expected group name.
    void LogEvent(std::string_view n, std::string_view, int64_t) override {
        sink->push_back({std::string(n), "int"});
    }
    void LogEvent(std::string_view n, std::string_view, double) override {
        sink->push_back({std::string(n), "double"});
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
};

// A passage at the origin: its own trigger (off until opened), the block "Grade" with a child
// collider, the open place 2 units up, an animated sign; a dormant item it wakes; the bushes
// "Arbustos" at (10, 0) that come back, the dust "Poeira" at (-10, 0) that goes for good and
// swaps two objects; and a player far away.
std::string Room(const std::string& passageName, const std::string& passageFields) {
    // `passageFields` is pasted straight after the last member of the passage trigger, so it must
    // be empty or start with a comma. The passage name is also the key its state is saved under,
    // which is why the tests can choose it.
    return R"({ "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster" },
        { "type": "SoundController", "sourceSFXMain": "./#AudioSource" },
        { "type": "AudioSource", "playOnAwake": false } ] },
    { "name": ")" +
           passageName + R"(", "components": [
        { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true, "enabled": false },
        { "type": "PassagemTrigger", "blockPassage": "./Grade", "moveBlockTo": "./Aberta",
          "audioAbrindo": "audio/door", "audioFechando": "audio/door",
          "chaveClassUnlock": "/Item_Dormindo#ChaveClass" )" +
           passageFields + R"( } ],
      "children": [
        { "name": "Grade", "layer": 10, "components": [ { "type": "BoxCollider2D", "size": [1.2, 1.2] } ],
          "children": [ { "name": "Ponta", "components": [ { "type": "BoxCollider2D", "size": [0.2, 0.2] } ] } ] },
        { "name": "Aberta", "position": [0, 2, 0] },
        { "name": "Placa", "components": [ { "type": "Animator" } ] } ] },
    { "name": "Item_Dormindo", "position": [30, 30, 0], "components": [ { "type": "ChaveClass", "minDistPlayer": 3 } ] },
    { "name": "Arbustos", "position": [10, 0, 0], "components": [
        { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true },
        { "type": "BlockAreaTrigger", "repeat": true, "timer": 1, "sr": ["./A#SpriteRenderer", "./B#SpriteRenderer"] } ],
      "children": [
        { "name": "A", "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D", "size": [0.5, 0.5] } ] },
        { "name": "B", "components": [ { "type": "SpriteRenderer" } ] } ] },
    { "name": "Poeira", "position": [-10, 0, 0], "components": [
        { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true },
        { "type": "BlockAreaTrigger", "timer": 1, "sr": ["./Nuvem#SpriteRenderer"] },
        { "type": "DesativaObjectsTrigger", "goDesactv": ["/Morcegos_Dormindo"], "goActive": ["/Morcegos_Voando"] } ],
      "children": [ { "name": "Nuvem", "components": [ { "type": "SpriteRenderer" } ] } ] },
    { "name": "Morcegos_Dormindo" },
    { "name": "Morcegos_Voando", "active": false },
    { "name": "Orvik", "tag": "Player", "position": [0, -20, 0], "components": [
        { "type": "BoxCollider2D", "size": [0.6, 0.4], "isTrigger": true } ] } ] })";
}

// The room's Animator comes without a controller, so this builds a small one with the two triggers
// that the sign is checked for. Its single state has no transitions, so a trigger that was set
// stays readable.
std::shared_ptr<engine::AnimatorController> SignController() {
    engine::LoadReport report;
    auto controller = engine::AnimatorControllerReader::Read(
        nlohmann::json::parse(R"({ "parameters": [ { "name": "abre", "type": "trigger" },
                                                    { "name": "fecha", "type": "trigger" } ],
                                   "states": [ { "name": "Idle" } ] })"),
        "sign.json", nullptr, report);
    // A fatal ASSERT needs a function returning void, so a bad controller is reported here without
    // stopping the test.
    EXPECT_TRUE(report.ok()) << report.text();
    return controller;
}

// The saved game is kept on disk, so that a restart finds it.
engine::testing::TestHarness::Options Persistent() {
    engine::testing::TestHarness::Options o;
    o.persistPrefs = true;
    return o;
}

class PassagesTest : public ::testing::Test {
  protected:
    // GoogleTest creates a new fixture object for each test, so the shared pointer has to be moved
    // to this object's own list.
    void SetUp() override { EventLog::sink = &events; }

    // Remembers its arguments for Reload and refreshes `gm` and `p`, which belong to the scene
    // just loaded. Nothing may use the old pointers after a restart.
    void Load(const std::string& fields = "", const std::string& passageName = "Passagem") {
        name = passageName;
        fieldsUsed = fields;
        // Installed before the scene loads, so that components starting up already find the
        // recorder in place.
        engine::Analytics::InstallEvents(std::make_unique<EventLog>());
        ASSERT_TRUE(h.LoadSceneText(Room(passageName, fields)));
        gm = Find("Master")->GetComponent<game::GameMaster>();
        p = Find(name)->GetComponent<PassagemTrigger>();
        // The controller can only be attached once the scene exists, so whatever the passage does
        // during loading happens while the sign has none.
        Find(name + "/Placa")->GetComponent<engine::Animator>()->controller = SignController();
        h.Step();
        gm->resume();
    }
    // The same saved game, started again.
    void Reload() {
        // Load receives the members by reference and assigns them to themselves, which leaves a
        // std::string unchanged. The saved values are not wiped here, unlike in the loops over
        // cases.
        h.Restart();
        Load(fieldsUsed, name);
    }

    // Takes a path without the leading slash. The `true` matters for objects that are switched
    // off, such as "Poeira" once it is cleared. A missing path is reported, but the null is still
    // returned, so callers must pass paths that exist in the room.
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneObject* o = h.scene().Find("/" + path, true);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Local to the passage: y = 0 is closed and y = 2 is the open place.
    Vector3 Block() { return Find(name + "/Grade")->transform().localPosition(); }
    bool BlockSolid() {
        return Find(name + "/Grade")->GetComponent<engine::BoxCollider2D>()->enabled();
    }
    bool TipSolid() {
        return Find(name + "/Grade/Ponta")->GetComponent<engine::BoxCollider2D>()->enabled();
    }
    bool OwnTrigger() { return Find(name)->GetComponent<engine::BoxCollider2D>()->enabled(); }
    // Reads a trigger parameter as a flag, which tells whether the passage has fired that cue.
    bool Sign(const char* trigger) {
        return Find(name + "/Placa")->GetComponent<engine::Animator>()->GetBool(trigger);
    }
    bool Sounding() const { return gm->soundController->sourceSFXMain->isPlaying(); }
    // Setting the position alone notifies nobody; the step lets the physics find the new overlap
    // and call the trigger handlers.
    void PutPlayer(Vector3 at) {
        Find("Orvik")->transform().setPosition(at);
        h.Step();
    }
    // 1 stands for open and 0 for closed, under the passage's own name.
    int Saved() const { return AppPrefs::GetInt(name); }

    // One harness serves the whole test, including its restarts, and keeps the saved game between
    // them.
    engine::testing::TestHarness h{Persistent()};
    game::GameMaster* gm = nullptr;
    std::vector<EventLog::Event> events;
    std::string name;
    std::string fieldsUsed;
    PassagemTrigger* p = nullptr;
};

// --- Opening and closing ----------------------------------------------------------------------

TEST_F(PassagesTest, OpeningMovesTheBlockInOneSecondThenDropsItsCollidersAndSaves) {
    Load(R"(, "timer": 1)");
    ASSERT_FALSE(OwnTrigger());
    // No frame runs between this call and the checks up to the first Advance, so flags, sign,
    // sound, save and own trigger must all change inside MoveBlock itself.
    p->MoveBlock();
    EXPECT_TRUE(p->actvated);  // as the move starts
    EXPECT_FALSE(p->close);
    EXPECT_TRUE(Sign("abre"));
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(Saved(), 1);
    EXPECT_TRUE(OwnTrigger());
    h.Advance(0.5f);
    // The bounds are wide on purpose: halfway through the second the block must be under way, but
    // its exact curve is not fixed.
    EXPECT_GT(Block().y, 0.2f);
    EXPECT_LT(Block().y, 1.9f);
    EXPECT_TRUE(BlockSolid());
    h.Advance(0.6f);
    EXPECT_NEAR(Block().y, 2.0f, 1e-4f);
    // The colliders go only after the move has ended (0.5 + 0.6 = 1.1 s), and the child "Ponta"
    // has to follow its parent, or the player would still bump into it.
    EXPECT_FALSE(BlockSolid());
    EXPECT_FALSE(TipSolid());

    // Closing takes timer + 0.5 s and makes it solid again at once.
    p->ResetPos();
    EXPECT_FALSE(p->actvated);
    EXPECT_TRUE(p->close);
    EXPECT_TRUE(Sign("fecha"));
    EXPECT_TRUE(BlockSolid());
    EXPECT_TRUE(TipSolid());
    EXPECT_EQ(Saved(), 0);
    // With timer 1 the close takes 1.5 s: at 1.2 s the block is still above the ground, at 1.6 s
    // it is down.
    h.Advance(1.2f);
    EXPECT_GT(Block().y, 0.05f);
    h.Advance(0.4f);
    EXPECT_NEAR(Block().y, 0.0f, 1e-4f);
}

TEST_F(PassagesTest,
       APassageWithTimeToPassClosesRightAfterOpeningAndThePlayerPassesDuringTheClose) {
    // Opening still takes one second here; the timer of 2 only stretches the close, to 2.5 s. That
    // slow close is the player's time to pass.
    Load(R"(, "timeToPass": true, "timer": 2)");
    p->MoveBlock();
    // Unlike a normal passage, this one does not count as activated while it opens.
    EXPECT_FALSE(p->actvated);
    h.Advance(1.05f);  // fully open, then at once closing again
    EXPECT_FALSE(p->actvated);
    EXPECT_TRUE(p->close);
    EXPECT_TRUE(BlockSolid());
    EXPECT_EQ(Saved(), 0);
    h.Advance(1.0f);
    const float closing = Block().y;
    EXPECT_GT(closing, 0.3f);
    EXPECT_LT(closing, 1.9f);

    // The block is solid again by now, yet the passage's own trigger is still on, so walking in is
    // noticed and turns the close around.
    PutPlayer({0, 0, 0});
    // The pass is worked off over several frames: `collided` is up in between and must be down
    // again at the end, with the component switched off.
    h.Step(2);
    EXPECT_NEAR(Block().y, 2.0f, 1e-4f);  // put open at once
    EXPECT_FALSE(BlockSolid());
    EXPECT_FALSE(OwnTrigger());
    EXPECT_FALSE(p->enabled());
    EXPECT_FALSE(p->collided);
    EXPECT_EQ(Saved(), 1);
    // Longer than the rest of the close could take, so a close that was still running would have
    // brought the block down by now.
    h.Advance(3.0f);
    EXPECT_NEAR(Block().y, 2.0f, 1e-4f);  // the close was cancelled
}

TEST_F(PassagesTest, ACloseAskedForWhileThePlayerIsPassingIsIgnored) {
    Load(R"(, "timer": 1)");
    p->MoveBlock();
    h.Advance(1.1f);
    PutPlayer({0, 0, 0});
    // PutPlayer runs a single frame, which leaves the passage in the middle of its pass. The
    // ResetPos below must land in this window to be refused.
    ASSERT_TRUE(p->collided);  // the block is being put open
    p->ResetPos();
    EXPECT_FALSE(p->close);
    EXPECT_FALSE(BlockSolid());
    EXPECT_EQ(Saved(), 1);
    h.Advance(2.0f);
    EXPECT_NEAR(Block().y, 2.0f, 1e-4f);
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(AppPrefs::GetInt(name), 1);
}

TEST_F(PassagesTest, WhatAClosedPassageSavesDependsOnTrapAndOnAnInstantClose) {
    struct Case {
        const char* label;
        const char* fields;
        float savedBeforeTimer;  // -1: not checked
        int savedAfter;
    };
    // A plain close saves 0, while a trap keeps 1 saved although it is shut. With closeInstantly
    // the 1 stays during the delay and then becomes 0, even for a trap.
    const Case cases[] = {
        {"normal", R"(, "timer": 1)", -1, 0},
        {"trap", R"(, "timer": 1, "trap": true)", -1, 1},
        {"instant", R"(, "timer": 1, "closeInstantly": true)", 1, 0},
        {"instant trap", R"(, "timer": 1, "closeInstantly": true, "trap": true)", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The save outlives the restart, so it has to be wiped before loading. The trap case ends
        // with 1 saved, and without the wipe the next case would load already open.
        h.Restart();
        AppPrefs::DeleteAll();
        Load(c.fields);
        p->MoveBlock();
        h.Advance(1.1f);
        p->ResetPos();
        EXPECT_FALSE(p->actvated);
        // Only the instant cases wait out the timer before shutting. Half a second into the 1 s
        // delay the passage must still be open and saved as such; the others are solid at once.
        if (c.savedBeforeTimer >= 0) {
            h.Advance(0.5f);
            EXPECT_EQ(Saved(), static_cast<int>(c.savedBeforeTimer));
            EXPECT_FALSE(BlockSolid());  // still open until the delay is over
        }
        h.Advance(1.0f);
        EXPECT_TRUE(BlockSolid());
        EXPECT_EQ(Saved(), c.savedAfter);
        h.Advance(1.5f);
        EXPECT_NEAR(Block().y, 0.0f, 1e-4f);
    }
}

// --- Loading ----------------------------------------------------------------------------------

TEST_F(PassagesTest, ASavedOpenPassageLoadsOpenWithoutASound) {
    // Written before Load because the passage reads its save while the scene starts. The key is
    // the default passage name.
    AppPrefs::SetInt("Passagem", 1);
    Load(R"(, "timer": 1)");
    EXPECT_FALSE(BlockSolid());
    // The own trigger stays off, so a passage loaded open cannot be passed a second time.
    EXPECT_FALSE(OwnTrigger());
    EXPECT_FALSE(p->close);
    EXPECT_NEAR(Block().y, 2.0f, 1e-4f);
    // The item starts with 3. Loading an open passage raises it to 1000, while passing through
    // during play sets 100, so the two ways of waking it can be told apart.
    EXPECT_FLOAT_EQ(Find("Item_Dormindo")->GetComponent<game::ChaveClass>()->minDistPlayer,
                    1000.0f);
    EXPECT_FALSE(Sounding());

    // Called again (the sign now has its controller): the open cue, still silent.
    p->Load();
    EXPECT_TRUE(Sign("abre"));
    EXPECT_FALSE(Sounding());
}

TEST_F(PassagesTest, APassageThatIsNotSavedOpenLoadsClosedAndDontLoadIgnoresTheSave) {
    AppPrefs::SetInt("Passagem", 0);
    Load();
    EXPECT_TRUE(BlockSolid());
    EXPECT_TRUE(p->close);
    EXPECT_NEAR(Block().y, 0.0f, 1e-4f);

    // The save is changed after the restart and before the new Load, so this scene is the first to
    // see the 1. The passage must still come up closed.
    h.Restart();
    AppPrefs::SetInt("Passagem", 1);
    Load(R"(, "dontLoad": true)");
    EXPECT_TRUE(BlockSolid());
    EXPECT_NEAR(Block().y, 0.0f, 1e-4f);
}

// --- Passing and its analytics ----------------------------------------------------------------

TEST_F(PassagesTest, PassingFixesThePassageOpenWakesTheItemAndReportsOnlyTheNamedPassagesOnce) {
    struct Case {
        const char* passage;
        const char* group;  // "" = no event
    };
    const Case cases[] = {
        {"Passagem_alavanca", "Pad_Med_ActiveLever"},
        {"Passagem_peso_2", "Pad_Med_ButtonKitchen"},
        {"Passagem_cachimbo", "Pad_Det_ButtonSmokingPipe"},
        {"Passagem_ponte_corda", ""},
    };
    // The first three names belong to a reporting group, the last one to none. Each goes through
    // the same steps: open, pass, walk out and in, restart, walk in again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passage);
        h.Restart();
        AppPrefs::DeleteAll();
        // The list lives as long as the fixture, so events of the previous case would otherwise be
        // counted here too.
        events.clear();
        Load("", c.passage);
        p->MoveBlock();
        h.Advance(1.1f);
        PutPlayer({0, 0, 0});
        h.Step(2);
        EXPECT_FALSE(p->enabled());
        EXPECT_EQ(Saved(), 1);
        // The pass leaves a second saved key beside the open state, also for a passage that
        // reports nothing. After the reload `analyticsSent` is already true, and no further event
        // may arrive.
        EXPECT_EQ(AppPrefs::GetInt(std::string(c.passage) + "_pelvarn"), 1);
        EXPECT_FLOAT_EQ(Find("Item_Dormindo")->GetComponent<game::ChaveClass>()->minDistPlayer,
                        100.0f);
        // Out and in again, then the same saved game once more.
        PutPlayer({0, -20, 0});
        PutPlayer({0, 0, 0});
        Reload();
        EXPECT_TRUE(p->analyticsSent);
        PutPlayer({0, 0, 0});
        h.Step(2);
        // An empty group starts with the terminating zero, so it expects 0 events; a named group
        // expects exactly 1 over both starts.
        const size_t expected = c.group[0] ? 1u : 0u;
        ASSERT_EQ(events.size(), expected);
        if (expected) {
            EXPECT_EQ(events[0].name, "Padlock");
            EXPECT_EQ(events[0].group, c.group);
        }
    }
}

TEST_F(PassagesTest, AClosedPassageIsNotPassedAndAPassageIsPassedOnlyWhileItsComponentIsOn) {
    Load();
    PutPlayer({0, 0, 0});  // its trigger is off while closed
    EXPECT_TRUE(p->enabled());
    // Standing in a closed passage must leave no trace: not even a 0 is written under its name.
    EXPECT_FALSE(AppPrefs::HasKey("Passagem"));

    PutPlayer({0, -20, 0});
    p->MoveBlock();
    // Switched off after the opening has begun. The player then stands in the passage for three
    // frames, and neither an event nor the key of a finished pass may appear.
    p->setEnabled(false);
    h.Advance(1.1f);
    PutPlayer({0, 0, 0});
    h.Step(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(AppPrefs::HasKey("Passagem_pelvarn"));
}

// --- Blocked areas ----------------------------------------------------------------------------

float Alpha(engine::SceneObject* o) { return o->GetComponent<engine::SpriteRenderer>()->color.a; }

// The fade out takes the area's timer of 1 s, the way back 2 s. The checks sit in the middle and
// just past the end of each.
TEST_F(PassagesTest, ARepeatingAreaFadesWhenEnteredAndComesBackInTwoSecondsWhenLeft) {
    Load();
    auto* area = Find("Arbustos")->GetComponent<game::BlockAreaTrigger>();
    engine::SceneObject* a = Find("Arbustos/A");
    engine::SceneObject* b = Find("Arbustos/B");
    PutPlayer({10, 0, 0});
    EXPECT_TRUE(area->stepIn);
    // The collider drops on entering, not at the end of the fade, so the player is not held up by
    // bushes that are still visible.
    EXPECT_FALSE(a->GetComponent<engine::BoxCollider2D>()->enabled());
    h.Advance(0.5f);
    EXPECT_LT(Alpha(a), 0.9f);
    EXPECT_GT(Alpha(a), 0.1f);
    h.Advance(0.6f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Only the sprites are switched off. The area itself has to stay active, or it could not
    // notice the player leaving.
    EXPECT_TRUE(Find("Arbustos")->activeSelf());
    // A repeating area saves nothing, as it always comes back.
    EXPECT_FALSE(AppPrefs::HasKey("Arbustos"));

    PutPlayer({0, -20, 0});
    EXPECT_FALSE(area->stepIn);
    // The sprites must be active again before they can fade in, and their colliders return at the
    // same moment, while they are still transparent.
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(a->GetComponent<engine::BoxCollider2D>()->enabled());
    h.Advance(1.0f);
    EXPECT_GT(Alpha(b), 0.2f);
    EXPECT_LT(Alpha(b), 0.9f);
    h.Advance(1.1f);
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(b), 1.0f);

    // In again: it fades again.
    PutPlayer({10, 0, 0});
    h.Advance(1.1f);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(PassagesTest, AnAreaWithoutRepeatIsClearedForGoodSavedAndLoadedCleared) {
    Load();
    PutPlayer({-10, 0, 0});
    h.Advance(1.1f);
    // Without "repeat" the whole area object is switched off, not just its sprites, and its name
    // is saved with 1.
    EXPECT_FALSE(Find("Poeira")->activeSelf());
    EXPECT_EQ(AppPrefs::GetInt("Poeira"), 1);
    EXPECT_FALSE(Find("Morcegos_Dormindo")->activeSelf());
    EXPECT_TRUE(Find("Morcegos_Voando")->activeSelf());

    // The room text is the same as before, with "Poeira" active and the bats unswapped, so the
    // cleared state can only come from the save. The object swap has to be repeated on loading as
    // well.
    Reload();
    EXPECT_FALSE(Find("Poeira")->activeSelf());
    EXPECT_EQ(Find("Poeira")->GetComponent<game::BlockAreaTrigger>()->statusBlock, 1);
    EXPECT_FALSE(Find("Morcegos_Dormindo")->activeSelf());
    EXPECT_TRUE(Find("Morcegos_Voando")->activeSelf());
}

TEST_F(PassagesTest, PassingFadesTheLinkedAreaABitAndMarksItsSpritesAsGround) {
    // The link points at an area the player never enters: it lies at (10, 0), and the pass happens
    // at the origin. Its fade is therefore set off by the passage alone.
    Load(R"(, "areaTrigger": "/Arbustos#BlockAreaTrigger")");
    p->MoveBlock();
    h.Advance(1.1f);
    PutPlayer({0, 0, 0});
    h.Advance(1.1f);
    for (const char* s : {"Arbustos/A", "Arbustos/B"}) {
        SCOPED_TRACE(s);
        // This fade stops at 0.8 instead of running to 0, and the sprites stay active, unlike when
        // the player walks into the area.
        EXPECT_NEAR(Alpha(Find(s)), 0.8f, 1e-4f);
        EXPECT_EQ(Find(s)->tag(), "ground");
        EXPECT_TRUE(Find(s)->activeSelf());
    }
}

}  // namespace

namespace {

// A padlock with an animation sensor among its children, an empty stone for it to hold, and a
// ball tagged "animation" far away.
const char* kSensorRoom = R"({ "objects": [
    { "name": "Master", "components": [ { "type": "GameMaster" } ] },
    { "name": "Cadeado_Vaso", "tag": "cadeado", "components": [ { "type": "CadeadoClass" } ],
      "children": [
        { "name": "Bloqueio" },
        { "name": "Sensor", "components": [
            { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
            { "type": "Animator" }, { "type": "AnimationTrigger" } ],
          "children": [ { "name": "Som", "components": [ { "type": "AudioSource", "clip": "audio/door", "playOnAwake": false } ] } ] } ] },
    { "name": "Pedra", "position": [0, 3, 0] },
    { "name": "Bola", "tag": "animation", "position": [10, 0, 0], "components": [
        { "type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true } ] } ] })";

// The ball's arrival has two outcomes, depending on the padlock. Holding nothing, the sensor fires
// its own animation and sound; holding an object, it leaves the animation alone and makes that
// object swell for a moment.
TEST(AnimationTriggerTest, ABallPlaysTheSensorsAnimationOrBumpsWhatThePadlockHolds) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kSensorRoom));
    auto* sensor = h.scene().Find("/Cadeado_Vaso/Sensor")->GetComponent<engine::Animator>();
    engine::LoadReport report;
    sensor->controller = engine::AnimatorControllerReader::Read(
        nlohmann::json::parse(R"({ "parameters": [ { "name": "ativa", "type": "trigger" } ],
                                   "states": [ { "name": "Idle" } ] })"),
        "sensor.json", nullptr, report);
    ASSERT_TRUE(report.ok()) << report.text();
    auto* sound = h.scene().Find("/Cadeado_Vaso/Sensor/Som")->GetComponent<engine::AudioSource>();
    engine::SceneObject* ball = h.scene().Find("/Bola");
    h.Step();

    ball->transform().setPosition({0, 0, 0});
    h.Step();
    EXPECT_TRUE(sensor->GetBool("ativa"));
    EXPECT_TRUE(sound->isPlaying());

    // The controller has no transition that would use up the trigger, so it must be cleared by
    // hand. Otherwise the check after the second visit would still see the first one.
    sensor->ResetTrigger("ativa");
    auto* padlock = h.scene().Find("/Cadeado_Vaso")->GetComponent<game::CadeadoClass>();
    engine::SceneObject* stone = h.scene().Find("/Pedra");
    // Set directly, without going through the placing of an item, because the sensor only needs
    // the padlock to hold something.
    padlock->placedObject = stone;
    // The ball is already inside the sensor. It has to leave for a frame and return, so that a new
    // entry is noticed.
    ball->transform().setPosition({10, 0, 0});
    h.Step();
    ball->transform().setPosition({0, 0, 0});
    h.Step();
    // Caught during the swell, when the stone is larger than 1. Half a second later it must be
    // back at its original scale, so repeated bumps cannot make it grow.
    h.Advance(0.1f);
    EXPECT_FALSE(sensor->GetBool("ativa"));
    EXPECT_GT(stone->transform().localScale().x, 1.0f);
    h.Advance(0.5f);
    EXPECT_NEAR(stone->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
