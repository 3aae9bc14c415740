/*
 * Builds a tile map as child objects from comma-separated text. Start calls RenderTiles when test
 * is set; RenderTiles removes the previous children, gets the sprite list from LoadSheet, turns
 * each cell into a number with ParseCell and makes one object for each number of zero or more. A
 * resource or cell that can't be read is logged and passed over, so the rest of the map still
 * appears. The navigation scan runs last, after the tiles have their colliders and layers.
 */
#include "game/demo/TestTileReade.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/localization/SpreadsheetReader.h"

ORVIK_REGISTER_COMPONENT(game::TestTileReade, "TestTileReade", s) {
    using T = game::TestTileReade;
    s.field("textAsset", &T::textAsset)
        .field("tileCollision", &T::tileCollision)
        .field("spriteSheet", &T::spriteSheet)
        .field("test", &T::test)
        .method("RenderTiles", &T::RenderTiles);
}

namespace game {

namespace {

// Surrounding blanks and a carriage return of a Windows line end are not part of the number.
std::string TileCellTrimmed(const std::string& cell) {
    const auto first = cell.find_first_not_of(" \t\r\n");
    // A cell of blanks alone ends here, so the second search below has something to find. For "
    // 12\r" first is 1 and last is 2, which cuts out the two characters "12".
    if (first == std::string::npos) return {};
    const auto last = cell.find_last_not_of(" \t\r\n");
    return cell.substr(first, last - first + 1);
}

}  // namespace

// Both a written -1 and unreadable text return -1; `valid` tells them apart, so RenderTiles warns
// about the second only.
int TestTileReade::ParseCell(const std::string& cell, bool& valid) {
    const std::string text = TileCellTrimmed(cell);
    int value = -1;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it can't use, so the end check is what refuses
    // "12a", which would otherwise pass as 12. A number too large for an int is refused through
    // ec.
    valid = !text.empty() && ec == std::errc() && at == end;
    return valid ? value : -1;
}

void TestTileReade::Start() {
    if (test) RenderTiles();
}

std::vector<std::shared_ptr<engine::Sprite>> TestTileReade::LoadSheet() {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Resources& resources = engine::Engine::current().resources();
    std::string error;
    auto list = resources.LoadText(spriteSheet, error);
    if (!list) {
        engine::Log::Error("erro TestTileReade " + gameObject().path() + ": sprite sheet \"" +
                           spriteSheet + "\": " + (error.empty() ? "no such resource" : error));
        return sprites;
    }
    std::istringstream lines(*list);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Blank lines take no place in the sprite list, but `number` still counts them, so an
        // error names the line as it stands in the resource.
        line = TileCellTrimmed(line);
        if (line.empty()) continue;
        if (auto sprite = resources.Load<engine::Sprite>(line, error)) {
            sprites.push_back(std::move(sprite));
        } else {
            engine::Log::Error("erro TestTileReade " + spriteSheet + " line " +
                               std::to_string(number) + ": " + error);
        }
    }
    return sprites;
}

void TestTileReade::RenderTiles() {
    // 1. The previous map goes.
    std::vector<engine::Transform*> old = transform().children();
    // The loop runs over a copy of the child list, because SetParent changes the list itself.
    // Detaching takes each tile out of this object without depending on when Destroy takes effect.
    for (engine::Transform* child : old) {
        child->SetParent(nullptr, false);
        scene().Destroy(&child->gameObject());
    }

    const std::vector<std::shared_ptr<engine::Sprite>> sheet = LoadSheet();
    engine::Resources& resources = engine::Engine::current().resources();
    for (const std::string& asset : textAsset) {
        std::string error;
        auto text = resources.LoadText(asset, error);
        if (!text) {
            engine::Log::Error("erro TestTileReade " + gameObject().path() + ": map \"" + asset +
                               "\": " + (error.empty() ? "no such resource" : error));
            continue;
        }
        // Entry k of the table is column k.
        const SpreadsheetReader::Table columns = SpreadsheetReader::Read(*text, ',', true, &error);
        // An empty table with no error text is just an empty map: it isn't reported, and the loops
        // below do nothing.
        if (columns.empty() && !error.empty()) {
            engine::Log::Error("erro TestTileReade map \"" + asset + "\": " + error);
            continue;
        }
        for (size_t k = 0; k < columns.size(); ++k) {
            for (size_t i = 0; i < columns[k].size(); ++i) {
                bool valid = false;
                const int a = ParseCell(columns[k][i], valid);
                if (!valid) {
                    engine::Log::Warning("TestTileReade map \"" + asset + "\" column " +
                                         std::to_string(k) + " row " + std::to_string(i) + ": \"" +
                                         columns[k][i].substr(0, 20) +
                                         "\" is not a whole number; the cell is left empty");
                }
                if (a < 0) continue;
                engine::SceneObject* tile =
                    scene().CreateObject(std::to_string(k) + " " + std::to_string(i), &transform());
                auto* renderer = tile->AddComponent<engine::SpriteRenderer>();
                // A number past the end of the sheet uses the last sprite: with 10 sprites, cell
                // 12 takes index 9. The empty check must come first, since size() - 1 would wrap
                // round on an empty sheet.
                if (!sheet.empty())
                    renderer->sprite = sheet[std::min(static_cast<size_t>(a), sheet.size() - 1)];
                // The collision list is compared with the number in the cell, not with the limited
                // sprite index.
                const bool blocks =
                    std::find(tileCollision.begin(), tileCollision.end(), a) != tileCollision.end();
                if (blocks) tile->AddComponent<engine::BoxCollider2D>();
                tile->setLayer(blocks ? kBlockLayer : kFloorLayer);
                // Columns run right and rows run down, one unit a cell: column 3, row 2 stands at
                // (3, -2). Each map starts from the same origin, so several maps lie over one
                // another.
                tile->transform().setLocalPosition(
                    {static_cast<float>(k), -static_cast<float>(i), 0.0f});
            }
        }
    }
    scene().system<engine::PathfindingService>().Scan();
}

}  // namespace game
