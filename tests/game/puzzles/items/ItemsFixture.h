#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/MoveObjectsUI.h"

namespace itemstest {

// A content folder of its own for these tests: the item prefabs, material, pictures and
// sounds copied from the game's content, and two small animator controllers.
const std::filesystem::path& TestContent();

// One medieval room (14 x 8 on screen at 1280 x 720, 90 pixels per unit, origin at the centre)
// with Orvik at (0, 0), the interface canvas with a world book button, and:
//   Item_Maca (2, 0)        plain item                 Item_Saco_Farinha (4, -1.5)  Peso2
//   Item_Elmo (-2, 2)       dontWorkUIBook             Item_Tocha (4, 2)   flame child "Fogo"
//   Item_Balde (-4.5, 2)    water child "Agua"         Item_Foice (6.5, 0) dormant, 4 units,
//   giveTip Item_Alavanca (-6, -1)  dormant, 2 units           Item_Trancada (6, -3) dormant,
//   walled in Item_Pena (-1, 3)       disableOutline Pedra (-3, -1)  layer 10     Cerca (0, -3)
//   layer 11     NPC_Cabra/Sprite (2.5, -3)  layer 14 Cadeado_Vazio (-1.5, -3) empty padlock
//   Cadeado_Cheio (-4.5, -3) occupied padlock
class ItemsTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Screen pixel of a world point, and the world point of a screen pixel.
    static engine::Vector2 Screen(engine::Vector3 world);
    static engine::Vector2 Screen(float x, float y) { return Screen(engine::Vector3{x, y, 0}); }
    static constexpr engine::Vector2 kBookScreen{200.0f, 610.0f};

    engine::SceneObject* Obj(const std::string& path) const;
    game::ChaveClass* Item(const std::string& name) const;
    game::ChavePosition* Place(const std::string& name) const;
    game::EventClick* Tap() const { return gm->evntClick.get(); }
    game::MoveObjectsUI* Current() const { return Tap()->currentObjectUI.get(); }
    engine::Vector3 ItemPos(const std::string& name) const;

    // Touch down on a world point, move the finger `moveFrames` times toward `to`, lift it.
    void Press(engine::Vector3 at, int moveFrames, engine::Vector3 to);
    // Takes an item with a quick tap: it then hovers beside Orvik.
    game::MoveObjectsUI* Carry(const std::string& name);
    // Drags an item from where it lies to a world point and lets go.
    game::MoveObjectsUI* DragTo(const std::string& name, engine::Vector3 to, int frames = 20);
    // The second character is played (Orvik hidden), and back.
    void PlayLunessa();
    void PlayOrvik();
    // Steps until no picture is shown (at most `seconds`).
    void SettleFor(float seconds = 3.0f);
    int ActivePictures() const;

    std::unique_ptr<engine::testing::TestHarness> h;
    game::GameMaster* gm = nullptr;
};

}  // namespace itemstest
