/*
 * Loads scenes through the engine, turns each into a solver model and checks what the solver
 * reports about it. SolveScene does all three stages and hands back model and result together, so
 * a test can compare the findings with the areas, keys and padlocks they came from. Small fixtures
 * pin down single findings, and the last test applies the same path to the shipped game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "game/solver/Solver.h"
#include "game/solver/SolverModelBuilder.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(ORVIK_TEST_DATA_DIR) / "solver";

struct Solved {
    game::SolverModel model;
    game::SolverResult result;
};

// The engine lives only inside this function, so the returned model and result must be usable
// without the scene. Load and build errors are recorded with their text but do not stop the run.
Solved SolveScene(const std::filesystem::path& root, const std::string& scene) {
    engine::Engine::Options o;
    o.contentRoot = root;
    engine::Engine e(o);
    engine::LoadReport report;
    Solved s;
    EXPECT_TRUE(e.LoadScene(scene, report)) << report.text();
    std::string error;
    EXPECT_TRUE(game::SolverModelBuilder::Build(e.scene(), s.model, error)) << error;
    s.result = game::Solver(s.model).Run();
    return s;
}

// Matches part of an entry, so a test can name an object or step without spelling out the full
// text.
bool Mentions(const std::vector<std::string>& list, const std::string& what) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return s.find(what) != std::string::npos; });
}

}  // namespace

TEST(Solver, FindsTheFaultOfEachFixture) {
    // An empty string means that the finding must be absent, not that it goes unchecked. An unused
    // item alone does not count as a failure: unused_item.json expects failed to be false.
    const struct {
        const char* scene;
        bool failed;
        const char* deadEndStep;  // the step into the dead end, or ""
        const char* unreachable;  // a key or world no sequence reaches, or ""
        const char* unusedItem;   // or ""
    } cases[] = {
        {"finishable.json", false, "", "", ""},
        {"dead_end.json", true, "put Item_Elmo on Cadeado_poco", "", ""},
        {"unreachable_key.json", true, "", "key /Medieval/Chavelivro_Lareira", ""},
        {"unused_item.json", false, "", "", "/Medieval/Item_Pedra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const Solved s = SolveScene(kFixtures, c.scene);
        const game::SolverResult& r = s.result;
        EXPECT_EQ(r.Failed(), c.failed) << r.Text();
        EXPECT_TRUE(r.endingReached) << r.Text();
        // The Jurassic book opens with the key behind the helmet's gate.
        EXPECT_TRUE(Mentions(r.solution, "open book Livro_Dinossauro")) << r.Text();
        if (*c.deadEndStep) {
            // The size is asserted before element 0 is read; a mismatch ends the whole test,
            // including the fixtures still to come.
            ASSERT_EQ(r.deadEnds.size(), 1u) << r.Text();
            EXPECT_EQ(r.deadEnds[0].path.back(), c.deadEndStep);
        } else {
            EXPECT_TRUE(r.deadEnds.empty()) << r.Text();
        }
        if (*c.unreachable) {
            ASSERT_EQ(r.unreachable.size(), 1u) << r.Text();
            EXPECT_EQ(r.unreachable[0].what, c.unreachable);
        } else {
            EXPECT_TRUE(r.unreachable.empty()) << r.Text();
        }
        // Checked in both directions: the stone must be reported for unused_item.json and must not
        // be for the other fixtures.
        EXPECT_EQ(Mentions(r.unusedItems, "Item_Pedra"), *c.unusedItem != '\0') << r.Text();
        EXPECT_FALSE(Mentions(r.unusedItems, "Item_Elmo")) << r.Text();
    }
}

TEST(Solver, TheGateSplitsTheRoomOnTheGameGrid) {
    const Solved s = SolveScene(kFixtures, "finishable.json");
    const game::SolverModel& m = s.model;
    ASSERT_EQ(m.padlocks.size(), 1u);
    ASSERT_EQ(m.keys.size(), 4u);
    const auto& gate = m.padlocks[0];
    // The block value serves as an index into blockers, so kNone has to be ruled out first.
    ASSERT_NE(gate.block, game::SolverModel::kNone);
    const auto& joins = m.blockers[static_cast<size_t>(gate.block)].joins;
    ASSERT_EQ(joins.size(), 1u);
    // The key lies beyond the gate, the helmet and the arrival point before it.
    const auto key = std::find_if(m.keys.begin(), m.keys.end(),
                                  [](const auto& k) { return k.name == "/Medieval/Chavelivro_1"; });
    ASSERT_NE(key, m.keys.end());
    EXPECT_NE(key->area, m.worlds[0].respawnArea);
    EXPECT_EQ(m.items[0].area, m.worlds[0].respawnArea);
    // A join may list its two areas in either order, so both pairs are sorted before comparing:
    // (2, 0) and (0, 2) both become (0, 2).
    const std::pair<int, int> expected{std::min(key->area, m.items[0].area),
                                       std::max(key->area, m.items[0].area)};
    EXPECT_EQ(std::make_pair(std::min(joins[0].first, joins[0].second),
                             std::max(joins[0].first, joins[0].second)),
              expected);
}

TEST(Solver, TheShippedGameHasNoDeadEnd) {
    const Solved s = SolveScene(ORVIK_CONTENT_DIR, "scenes/game.json");
    const game::SolverResult& r = s.result;
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.endingReached);
    EXPECT_TRUE(r.deadEnds.empty()) << r.Text();
    EXPECT_TRUE(r.unreachable.empty()) << r.Text();
    EXPECT_FALSE(r.Failed()) << r.Text();
    // Every book key and medallion of the five worlds is there to be found.
    EXPECT_EQ(s.model.keys.size(), 15u);
    EXPECT_EQ(s.model.books.size(), 5u);
}
