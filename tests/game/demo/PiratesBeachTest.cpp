#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "tests/support/WorldSceneTest.h"

namespace piratesbeach {
namespace {

using engine::Vector3;
using game::WORLD;

// The pirates' beach and garden of the shipped game, reached through the book list's Pirates
// entry: the dig, the garden gate, the snapping plant, the vines and the bell that lowers the
// gangway to the ship.
class PiratesBeach : public testsupport::WorldSceneTest {
  protected:
    PiratesBeach() : WorldSceneTest("Piratas") {}

    void SetUp() override {
        WorldSceneTest::SetUp();
        if (HasFatalFailure()) return;
        // The Pirates book is the last: its opening turns the backpack to the medallion row.
        game::ChavesCountUI::EndGameMenu();
        ASSERT_TRUE(game::ChavesCountUI::chavesCount->endGame);
    }
    game::UiWorldButton* Entry() { return BookEntry("Bt_Piratas"); }
    void ToPirates() { Enter("Bt_Piratas", WORLD::Piratas); }
    void Bring(const char* item, Vector3 from, Vector3 spot) {
        Stand(from);
        ASSERT_NE(Take(item), nullptr) << item;
        Stand(spot + Vector3{1.0f, -0.6f, 0});
        PutAt(spot);
    }
    float X() { return gm->playerOrvik->transform().position().x; }
    float Raised(const char* block) { return Obj(block)->transform().localPosition().y; }
};

TEST_F(PiratesBeach, DigGateVinesAndBellLeadToTheGangwayOverBothMedallions) {
    // The scissors come from Detective through the book list's Pirates entry.
    engine::SceneObject* scissors = Item("/Detetive/Item_Tesoura");
    Entry()->CheckPosWorldChild();  // the hidden book list has not started its entries yet
    Entry()->PutMeInMyWorld(scissors);
    ASSERT_EQ(scissors->transform().parent(), &Obj("/Piratas")->transform());
    ToPirates();

    // The gate is shut: the garden cannot be reached yet.
    Stand({-12.0f, -0.7f, 0});
    WalkTo({-16.0f, -0.7f, 0});
    EXPECT_GT(X(), -14.0f);
    EXPECT_FALSE(Obj("/Piratas/Medalhao_5.1praia")->activeSelf());

    // 1. The shovel digs the X: the mound goes, medallion 1 lies in the gateway, the gate opens.
    const Vector3 x = Pos("/Piratas/Cadeado_X_praia");
    Bring("/Piratas/Item_Pa", ItemPos("/Piratas/Item_Pa") + Vector3{0.7f, -0.6f, 0}, x);
    h.Advance(1.5f);
    EXPECT_FALSE(Obj("/Piratas/Areia_X")->activeSelf());
    ASSERT_TRUE(Obj("/Piratas/Medalhao_5.1praia")->activeSelf());
    EXPECT_GT(Raised("/Piratas/Passagem_portao_jardim/Portao_Bambu"), 2.0f);

    // Into the garden: the way crosses medallion 1, which stops Orvik for its catch.
    Stand({-12.0f, -0.7f, 0});
    WalkTo({-17.0f, -0.7f, 0});
    EXPECT_TRUE(Collected("Medalhao_5.1praia"));
    h.Advance(3.0f);
    WalkTo({-17.0f, -0.7f, 0});
    EXPECT_LT(X(), -16.0f);

    // The plant's jaws keep the vines out of reach until it is fed the fish.
    WalkTo({-28.0f, -0.7f, 0});
    EXPECT_GT(X(), -24.0f);
    const Vector3 plant = Pos("/Piratas/Cadeado_planta_boca");
    Bring("/Piratas/Item_Peixe", ItemPos("/Piratas/Item_Peixe") + Vector3{0.7f, -0.6f, 0}, plant);
    EXPECT_FALSE(Obj("/Piratas/Cadeado_planta_boca/Boca_Planta")->activeSelf());
    Stand(plant + Vector3{1.0f, -0.6f, 0});
    WalkTo({-28.0f, -0.7f, 0});
    EXPECT_LT(X(), -27.0f);

    // 2. The scissors cut the vines: medallion 2 lies by the beach opening, the clapper drops.
    const Vector3 vines = Pos("/Piratas/Cadeado_cipos");
    Bring("/Detetive/Item_Tesoura", ItemPos("/Detetive/Item_Tesoura") + Vector3{0.7f, -0.6f, 0},
          vines);
    h.Advance(2.0f);
    ASSERT_TRUE(Obj("/Piratas/Medalhao_5.2plantas")->activeSelf());
    auto* clapper = Item("/Piratas/Item_Badalo")->GetComponent<game::ChaveClass>();
    ASSERT_TRUE(clapper->enabled());
    if (Picture() != nullptr) PutAt(vines + Vector3{2.0f, -3.0f, 0});
    h.Advance(1.0f);

    // Back to the bell with the clapper: the way crosses medallion 2.
    Stand(ItemPos("/Piratas/Item_Badalo") + Vector3{0.7f, -0.6f, 0});
    ASSERT_NE(Take("/Piratas/Item_Badalo"), nullptr);
    WalkTo({-12.0f, -0.7f, 0});
    EXPECT_TRUE(Collected("Medalhao_5.2plantas"));
    EXPECT_EQ(game::ChavesCountUI::count, 2);
    h.Advance(3.0f);
    WalkTo({-12.0f, -0.7f, 0});
    EXPECT_GT(X(), -13.0f);

    // 3. The clapper in the bell lowers the gangway.
    const Vector3 bell = Pos("/Piratas/Cadeado_sino");
    EXPECT_LT(Raised("/Piratas/Passagem_prancha/Prancha"), 0.5f);
    Stand(bell + Vector3{-1.0f, -0.6f, 0});
    PutAt(bell);
    EXPECT_EQ(Obj("/Piratas/Cadeado_sino")->GetComponent<game::CadeadoClass>()->placedObject.get(),
              Item("/Piratas/Item_Badalo"));
    EXPECT_GT(Raised("/Piratas/Passagem_prancha/Prancha"), 2.0f);

    // 4. Over the gangway onto the ship's deck, where the captain's fight waits.
    WalkTo({21.0f, -1.6f, 0});
    EXPECT_GT(X(), 20.0f) << "the gangway leads onto the deck";
}

TEST_F(PiratesBeach, TheBellAndThePlantRefuseWhatDoesNotFit) {
    ToPirates();
    // The shovel is neither food for the plant's padlock nor the bell's clapper.
    const Vector3 bell = Pos("/Piratas/Cadeado_sino");
    Bring("/Piratas/Item_Pa", ItemPos("/Piratas/Item_Pa") + Vector3{0.7f, -0.6f, 0}, bell);
    EXPECT_EQ(Obj("/Piratas/Cadeado_sino")->GetComponent<game::CadeadoClass>()->placedObject.get(),
              nullptr);
    EXPECT_LT(Raised("/Piratas/Passagem_prancha/Prancha"), 0.5f);
    // The fish on the X digs nothing.
    if (Picture() != nullptr) PutAt(bell + Vector3{-3.0f, -3.0f, 0});
    h.Advance(1.0f);
    const Vector3 x = Pos("/Piratas/Cadeado_X_praia");
    Bring("/Piratas/Item_Peixe", ItemPos("/Piratas/Item_Peixe") + Vector3{0.7f, -0.6f, 0}, x);
    EXPECT_TRUE(Obj("/Piratas/Areia_X")->activeSelf());
    EXPECT_LT(Raised("/Piratas/Passagem_portao_jardim/Portao_Bambu"), 0.5f);
}

}  // namespace
}  // namespace piratesbeach
