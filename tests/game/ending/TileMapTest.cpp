/*
 * Builds tile maps from small text files and checks the objects, sprites, colliders and log
 * entries that come out. Each fixture test has its own temporary content folder, made before the
 * harness starts and removed in TearDown. Build writes the sheet and the map, loads a scene that
 * names them and keeps the map object for the lookups. The last test calls the cell parser
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "game/demo/TestTileReade.h"

namespace game {
namespace {

// A content folder of its own: maps and a two-picture sheet written by each test.
class TileMapTest : public ::testing::Test {
  protected:
    // Static because it runs while the fixture's members are still being initialised. The test's
    // name is part of the folder's name, so tests of this fixture do not share files.
    static engine::testing::TestHarness::Options InTemporaryContent() {
        engine::testing::TestHarness::Options o;
        o.contentRoot =
            std::filesystem::temp_directory_path() /
            ("orvik_tiles_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(o.contentRoot / "tiles");
        return o;
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / name) << text;
    }
    // The order in sheet.txt gives the tile numbers: a is 0 and b is 1, and tileCollision makes 1
    // the blocking one. The files have to exist before the scene loads. A failed load ends only
    // this helper and leaves map null.
    void Build(const std::string& mapText) {
        Write("tiles/sheet.txt", "a.svg\nb.svg\n");
        Write("a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)");
        Write("b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)");
        Write("tiles/map.csv", mapText);
        ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [ { "name": "Map", "components": [
            { "type": "TestTileReade", "textAsset": ["tiles/map"], "tileCollision": [1],
              "spriteSheet": "tiles/sheet", "test": true } ] } ] })"));
        h.Step();
        map = h.scene().Find("/Map", true);
    }
    // Tiles are named by column, then row, so "1 0" is the second cell of the first row. An empty
    // cell gives null.
    engine::SceneObject* Tile(const char* name) {
        engine::Transform* t = map->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    size_t Warnings(const std::string& fragment) {
        size_t n = 0;
        for (const auto& e : h.log().entries())
            n += e.level == engine::LogLevel::Warning && e.text.find(fragment) != std::string::npos;
        return n;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The order of these members matters: the options create the folder, root copies its path, and
    // the harness starts from the finished options.
    engine::testing::TestHarness::Options options = InTemporaryContent();
    std::filesystem::path root = options.contentRoot;
    engine::testing::TestHarness h{options};
    engine::SceneObject* map = nullptr;
};

// Gives the picture's file name without its extension, or an empty text when the tile has no
// renderer or no sprite.
std::string SpriteName(engine::SceneObject* tile) {
    auto* renderer = tile->GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->file.stem().string() : "";
}

TEST_F(TileMapTest, CellsBecomeTilesByColumnAndRowAndBlockingOnesGetAColliderOnTheirLayer) {
    // Four cells give three tiles: 0 and 1 in the first row, nothing for -1, and 7 in the second
    // column of the second row. Rows run downwards, so that last tile stands at y = -1.
    Build("0,1\n-1,7\n");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->transform().childCount(), 3);
    EXPECT_EQ(Tile("0 1"), nullptr) << "-1 leaves the cell empty";
    const struct {
        const char* name;
        engine::Vector3 at;
        int layer;
        bool collider;
        const char* sprite;
    } cases[] = {{"0 0", {0, 0, 0}, TestTileReade::kFloorLayer, false, "a"},
                 {"1 0", {1, 0, 0}, TestTileReade::kBlockLayer, true, "b"},
                 {"1 1", {1, -1, 0}, TestTileReade::kFloorLayer, false, "b"}};  // past the sheet
    for (const auto& c : cases) {
        engine::SceneObject* tile = Tile(c.name);
        ASSERT_NE(tile, nullptr) << c.name;
        EXPECT_EQ(tile->transform().localPosition(), c.at) << c.name;
        EXPECT_EQ(tile->layer(), c.layer) << c.name;
        EXPECT_EQ(tile->GetComponent<engine::BoxCollider2D>() != nullptr, c.collider) << c.name;
        EXPECT_EQ(SpriteName(tile), c.sprite) << c.name;
    }
    // Both -1 and a number past the sheet count as valid cells, so neither is logged.
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 0u);

    // A rebuild replaces the map instead of adding to it.
    map->GetComponent<TestTileReade>()->RenderTiles();
    EXPECT_EQ(map->transform().childCount(), 3);
}

TEST_F(TileMapTest, ACellThatIsNotAWholeNumberIsLeftEmptyAndNamedInTheLog) {
    // Only the 0 is a whole number. The letter, the fraction and the blank cell each stay empty
    // and get one warning with their own column and row.
    Build("0,x\n2.5, \n");
    EXPECT_EQ(map->transform().childCount(), 1);
    EXPECT_NE(Tile("0 0"), nullptr);
    for (const char* place : {"column 1 row 0", "column 0 row 1", "column 1 row 1"})
        EXPECT_EQ(Warnings(std::string("\"tiles/map\" ") + place), 1u) << place;
}

TEST_F(TileMapTest, AMissingMapOrSheetIsReportedAndNothingBreaks) {
    // Loads its scene without Build, which would have written the files. The missing map and the
    // missing sheet account for one error each.
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [ { "name": "Map", "components": [
        { "type": "TestTileReade", "textAsset": ["tiles/none"], "spriteSheet": "tiles/none",
          "test": true } ] } ] })"));
    h.Step();
    EXPECT_EQ(h.scene().Find("/Map", true)->transform().childCount(), 0);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 2u);
}

// Spaces and a carriage return around the number are accepted; a plus sign, an exponent, a
// fraction, trailing letters and a value too large for an int are not. A refused cell also yields
// -1, so only the flag tells it from a real -1.
TEST(TileCell, OnlyAWholeNumberIsATileNumber) {
    const struct {
        const char* cell;
        int value;
        bool valid;
    } cases[] = {
        {"3", 3, true},    {" 12\r", 12, true},       {"-1", -1, true},   {"-4", -4, true},
        {"", -1, false},   {"+2", -1, false},         {"1e3", -1, false}, {"2.5", -1, false},
        {"7a", -1, false}, {"99999999999", -1, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so the check passes only if ParseCell
        // sets the flag itself.
        bool valid = !c.valid;
        EXPECT_EQ(TestTileReade::ParseCell(c.cell, valid), c.value) << '"' << c.cell << '"';
        EXPECT_EQ(valid, c.valid) << '"' << c.cell << '"';
    }
}

}  // namespace
}  // namespace game
