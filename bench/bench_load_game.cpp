// Restoring the saved game at start (GameMaster::LoadGame) on a store that holds every key of a
// finished game. Goal: at most 5 ms per load.
//
// - Demo: the demo game as it ships (content/scenes/game.json), its store as the finished demo
//   leaves it: every item moved (the torch lit, the bucket filled), all five books open, the
//   medallion hunt on, the tutorial and its texts done, the second character unlocked, sound
//   settings and the play time.
// - FullGame: a synthesized scene the size of the whole game (5 worlds, 80 items, 40 padlocks,
//   15 teleporter slots, 12 walking NPCs, 20 book keys), every object with its saved state.
//
// Each iteration loads the scene afresh (not timed) and times one LoadGame, so first-use costs
// (the items' glow material, the backpack's slots) are counted as in a real start.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/testing/TestHarness.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/CadeadoClass.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::AppPrefs;
using nlohmann::json;

// These counts drive both FullScene, which builds the objects, and SaveFinishedFullGame, which
// saves their state. Both derive each name from the same running index, so a changed count keeps
// scene and store in step.
constexpr int kWorlds = 5;
constexpr int kItems = 80;
constexpr int kPadlocks = 40;
constexpr int kSlots = 15;
constexpr int kNpcs = 12;
constexpr int kBookKeys = 20;

// Writes the keys that belong to no single object. Both finished-game stores begin with this call
// and then add their own per-object keys.
void SaveGlobals() {
    AppPrefs::SetFloat("_language_", 0.0f);
    AppPrefs::SetFloat("musicVolume", 0.8f);
    AppPrefs::SetInt("sfxVolume", 1);
    AppPrefs::SetInt("gameTimer", 2875);
    AppPrefs::SetInt("_tutorialCompleto_", 1);
    AppPrefs::SetInt("_worldNow_", 4);
    AppPrefs::SetInt("_lunessa_", 1);
    AppPrefs::SetInt("_chvsTtl_", 12);
    AppPrefs::SetInt("_qntUIChv_", 0);
    AppPrefs::SetInt("_uiCntChvs_", 2);
    // Gives "_livro_0" to "_livro_4", one key for each of the five livrosAtivos flags that
    // FullScene sets to false.
    for (int i = 0; i < 5; ++i) AppPrefs::SetInt("_livro_" + std::to_string(i), 1);
    AppPrefs::SetInt("_livroWorldNext_", 4);
    AppPrefs::SetInt("_current_level_", 5);
    AppPrefs::SetInt("_endGame_", 1);
    for (const char* text : {"txt_game_tutorial_1", "txt_game_tutorial_2", "txt_game_tutorial_3",
                             "txt_lunessa1", "txt_novolivro2"})
        AppPrefs::SetInt(text, 1);
}

// --- The demo game -----------------------------------------------------------------------------

void SaveFinishedDemo() {
    SaveGlobals();
    const char* items[] = {"Item_Elmo",         "Item_Foice", "Item_Balde",   "Item_Tocha",
                           "Item_Saco_Farinha", "Item_Maca",  "Item_Alavanca"};
    // The seven items are spread 3 units apart so that no two share a saved position: -6, -3, 0
    // and so on up to 12.
    float x = -6.0f;
    for (const char* item : items) {
        AppPrefs::SetWorld(item, game::WORLD::Medieval);
        AppPrefs::SetPosition(item, {x, -2.5f, 0.0f});
        x += 3.0f;
    }
    // Item flags are stored under the item's name plus a suffix, the same scheme
    // SaveFinishedFullGame uses for its generated names.
    AppPrefs::SetInt("Item_Tocha_fogo_", 1);
    AppPrefs::SetInt("Item_Balde_agua_", 1);
}

// --- A scene the size of the whole game ----------------------------------------------------------

std::string WorldName(int w) { return "World" + std::to_string(w); }

// Builds the scene document that LoadSceneText gets. Objects of each kind are dealt round-robin
// over the worlds, and the path of each is collected in index order for the master's arrays. Item
// 7, for example, goes into world 7 % 5 = 2 and is listed as "/World2/Item_7".
json FullScene() {
    json roots = json::array();
    json worlds = json::array();
    // These start as JSON null, and the first push_back turns each into an array. Every kind has
    // at least kWorlds objects, so no world is left with null as its children.
    json worldChildren[kWorlds];
    json items = json::array(), padlocks = json::array(), slots = json::array(),
         npcs = json::array(), keys = json::array();
    auto path = [](int w, const std::string& name) { return "/" + WorldName(w) + "/" + name; };
    for (int i = 0; i < kItems; ++i) {
        const int w = i % kWorlds;
        const std::string name = "Item_" + std::to_string(i);
        worldChildren[w].push_back(
            {{"name", name},
             {"tag", "dynamic"},
             {"position", {0.5 * i, 1, 0}},
             {"components",
              json::array({{{"type", "SpriteRenderer"}, {"sprite", "sprites/items/elmo"}},
                           {{"type", "BoxCollider2D"}, {"size", {0.6, 0.6}}},
                           {{"type", "ChaveClass"}},
                           {{"type", "ChavePosition"}}})},
             {"children", json::array({{{"name", "Fogo"}}, {{"name", "Agua"}}})}});
        items.push_back(path(w, name));
    }
    for (int i = 0; i < kPadlocks; ++i) {
        const int w = i % kWorlds;
        const std::string name = "Cadeado_" + std::to_string(i);
        worldChildren[w].push_back(
            {{"name", name},
             {"tag", "cadeado"},
             {"position", {0.7 * i, -1, 0}},
             {"components", json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                         {{"type", "CadeadoClass"}}})},
             {"children", json::array({{{"name", "Bloqueio"}}})}});
        padlocks.push_back(path(w, name));
    }
    for (int i = 0; i < kSlots; ++i) {
        const int w = i % kWorlds;
        const std::string name = "Slot_" + std::to_string(i);
        worldChildren[w].push_back(
            {{"name", name}, {"components", json::array({{{"type", "TeleporterPoints"}}})}});
        slots.push_back(path(w, name));
    }
    for (int i = 0; i < kNpcs; ++i) {
        const int w = i % kWorlds;
        const std::string name = "Npc_" + std::to_string(i);
        // The first walker has a different component type from the rest, and SaveFinishedFullGame
        // makes the same split at index 0. The two conditions have to change together.
        worldChildren[w].push_back(
            {{"name", name},
             {"components", json::array({{{"type", i == 0 ? "cavaleiroNPC" : "npcController"}}})}});
        npcs.push_back(path(w, name));
    }
    for (int i = 0; i < kBookKeys; ++i) {
        const int w = i % kWorlds;
        const std::string name = "ChaveLivro_" + std::to_string(i);
        worldChildren[w].push_back(
            {{"name", name},
             {"tag", "chave"},
             {"components",
              json::array({{{"type", "SpriteRenderer"}, {"sprite", "sprites/items/brilho"}},
                           {{"type", "BoxCollider2D"}, {"isTrigger", true}}})},
             {"children", json::array({{{"name", "Brilho"}}})}});
        keys.push_back(path(w, name));
    }
    // The children are copied into the world object here, so this loop has to come after all the
    // loops that fill worldChildren.
    for (int w = 0; w < kWorlds; ++w) {
        roots.push_back({{"name", WorldName(w)}, {"children", worldChildren[w]}});
        worlds.push_back("/" + WorldName(w));
    }
    // A sixth entry in the master's world list, with no children. The item worlds saved by
    // SaveFinishedFullGame stay in 0 to 4, so none of them refers to it.
    roots.push_back({{"name", "Van"}});
    worlds.push_back("/Van");
    // The object arrays hold scene paths as text, so an object renamed above must have its
    // collected path renamed too.
    json master = {{"type", "GameMaster"},
                   {"worlds", worlds},
                   {"livrosAtivos", {false, false, false, false, false}},
                   {"chaveArrayObj", items},
                   {"cadeadosArrayObj", padlocks},
                   {"teletransportArrayObj", slots},
                   {"npcWalkersArrayObj", npcs},
                   {"chaveLivroArrayObj", keys}};
    json director = {{"type", "Events"}};
    roots.push_back({{"name", "Master"}, {"components", json::array({master, director})}});
    // The master first, as in the game.
    json ordered = json::array({roots.back()});
    // The master was pushed last and already heads the new array. Stopping one short of the end
    // keeps it from being added a second time.
    for (size_t i = 0; i + 1 < roots.size(); ++i) ordered.push_back(roots[i]);
    return {{"objects", ordered}};
}

// Writes saved state for every object FullScene creates. The name prefixes here must match the
// ones there, or the keys would belong to no object in the scene.
void SaveFinishedFullGame() {
    SaveGlobals();
    for (int i = 0; i < kItems; ++i) {
        const std::string name = "Item_" + std::to_string(i);
        // The saved world number is one above the index of the world the item was built in,
        // wrapping at 5: Item_3 gets 4 and Item_4 gets 0. No item is therefore saved under the
        // index it was built with.
        AppPrefs::SetWorld(name, static_cast<game::WORLD>((i + 1) % kWorlds));
        AppPrefs::SetPosition(name, {0.25f * i, -2.0f, 0.0f});
        // Nine items get the first flag (0, 9 up to 72) and eight the second (0, 11 up to 77).
        // Only Item_0 has both, as the next common multiple, 99, is past the last item.
        if (i % 9 == 0) AppPrefs::SetInt(name + "_fogo_", 1);
        if (i % 11 == 0) AppPrefs::SetInt(name + "_agua_", 1);
    }
    for (int i = 0; i < kPadlocks; ++i) {
        const std::string name = "Cadeado_" + std::to_string(i);
        AppPrefs::SetString(name, name);
        // Odd padlocks get one status and even ones the other, so the load meets 20 of each.
        AppPrefs::SetInt(
            name + game::CadeadoClass::kStatusSuffix,
            i % 2 ? game::CadeadoClass::kPerfectObject : game::CadeadoClass::kByAttributes);
        // Padlock i holds Item_i. The check keeps the name within the items that exist should
        // kPadlocks ever exceed kItems.
        AppPrefs::SetString(name + game::CadeadoClass::kPlacedSuffix,
                            i < kItems ? "Item_" + std::to_string(i) : "");
        AppPrefs::SetInt(name + game::CadeadoClass::kAnalyticsSuffix, 1);
    }
    // Slots take items from the top down, Slot_0 holding Item_79 and Slot_14 holding Item_65. The
    // padlocks use Item_0 to Item_39, so no item is saved in two places as long as padlocks and
    // slots together do not outnumber the items.
    for (int i = 0; i < kSlots; ++i)
        AppPrefs::SetString("Slot_" + std::to_string(i), "Item_" + std::to_string(kItems - 1 - i));
    for (int i = 0; i < kNpcs; ++i) {
        const std::string name = "Npc_" + std::to_string(i);
        AppPrefs::SetString(name, name);
        // The same "_posNPC_" suffix carries an integer for the first walker and a position for
        // the others.
        if (i == 0) {
            AppPrefs::SetInt(name + "_posNPC_", 1);
        } else {
            // The factor 1.0f makes the product a float; a plain int variable inside the braces
            // would be a narrowing conversion and would not compile.
            AppPrefs::SetPosition(name + "_posNPC_", {1.0f * i, 0.5f, 0.0f});
            AppPrefs::SetInt(name + "_otherAnim_", 1);
        }
    }
    // The values cycle through 0 to 5, so each of the six occurs at least three times among the 20
    // keys.
    for (int i = 0; i < kBookKeys; ++i)
        AppPrefs::SetInt("ChaveLivro_" + std::to_string(i) + "_chaveLivro_", i % 6);
}

// Runs the timed loop for both benchmarks. `prepare` gets a new harness, fills the store, loads
// the scene and returns its GameMaster, or null when loading failed, which ends the benchmark with
// an error.
template <class Prepare>
void TimeLoads(benchmark::State& state, Prepare prepare) {
    engine::Log::SetEcho(false);
    engine::Application::setScreenSize(1280, 720);
    for (auto _ : state) {
        // The harness has to outlive the use of `gm`, which belongs to the scene loaded into it.
        // It is destroyed at the end of the iteration, outside the measured span.
        auto h = std::make_unique<engine::testing::TestHarness>();
        game::GameMaster* gm = prepare(*h);
        if (!gm) {
            state.SkipWithError("the scene did not load");
            return;
        }
        // Only LoadGame may stand between the two clock reads; anything else put here would count
        // towards the goal.
        const auto begin = Clock::now();
        gm->LoadGame();
        const auto end = Clock::now();
        // Takes seconds, and has an effect only because both benchmarks are registered with
        // UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        benchmark::DoNotOptimize(gm->chavesTotal);
        // Overwritten in every iteration, so the report shows the count after the last load.
        state.counters["bookKeys"] = static_cast<double>(gm->chavesColetadas.size());
    }
}

// The store is filled before the scene loads, so whatever reads the prefs while the scene starts
// already finds the finished game.
void BM_LoadGame_Demo(benchmark::State& state) {
    TimeLoads(state, [](engine::testing::TestHarness& h) -> game::GameMaster* {
        SaveFinishedDemo();
        if (!h.LoadScene("scenes/game.json")) return nullptr;
        return game::GameMaster::Instance();
    });
}

// The scene text is generated once and parsed again in each iteration. The lambda may hold it by
// reference because TimeLoads returns before `scene` goes out of scope.
void BM_LoadGame_FullGame(benchmark::State& state) {
    const std::string scene = FullScene().dump();
    TimeLoads(state, [&](engine::testing::TestHarness& h) -> game::GameMaster* {
        SaveFinishedFullGame();
        if (!h.LoadSceneText(scene)) return nullptr;
        return game::GameMaster::Instance();
    });
}

// The count is fixed because the library would otherwise repeat until the manual times reach its
// minimum, and every repetition also pays for an untimed scene load.
BENCHMARK(BM_LoadGame_Demo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_LoadGame_FullGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
