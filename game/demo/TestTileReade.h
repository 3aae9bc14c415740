#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// A developer's tool: builds a tile map under its object from comma-separated text files, one
// map each; a cell is a tile number of the sprite sheet (-1 or anything that is not a whole
// number leaves the cell empty; the latter is logged with its place). Tiles whose number is in
// tileCollision block movement; the navigation grid is rescanned afterwards.
class TestTileReade : public engine::Behaviour {
    ORVIK_COMPONENT("TestTileReade")
  public:
    static constexpr int kFloorLayer = 8;
    static constexpr int kBlockLayer = 11;

    // Scene settings.
    std::vector<std::string> textAsset;  // text resources, one map each
    std::vector<int> tileCollision;
    // A text resource naming the sheet's sprites, one content path a line, in tile order.
    std::string spriteSheet = "tiles/pjpa2759";
    bool test = false;  // build when first run

    void RenderTiles();
    // The tile number of a cell, or -1 when it is not a whole number.
    static int ParseCell(const std::string& cell, bool& valid);

    void Start() override;

  private:
    std::vector<std::shared_ptr<engine::Sprite>> LoadSheet();
};

}  // namespace game
