#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameMaster.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/Tips.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerController.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "tests/support/WorldSceneTest.h"

namespace detectiveworld {
namespace {

using engine::Vector3;
using game::WORLD;

// The Detective world of the shipped game, reached through the book list's Detective entry:
// the office, the parlour and the attic with the safe, the bust and bookcase, the footprints,
// the scale and cage and the fireplace.
class DetectiveWorld : public testsupport::WorldSceneTest {
  protected:
    explicit DetectiveWorld(engine::testing::TestHarness::Options options = {})
        : WorldSceneTest("Detetive", std::move(options)) {}

    void SetUp() override {
        WorldSceneTest::SetUp();
        if (HasFatalFailure()) return;
        game::ChavesCountUI::qntUiChave = 3;  // the Detective book's backpack
    }
    game::UiWorldButton* Entry() { return BookEntry("Bt_Detetive"); }
    void ToDetective() { Enter("Bt_Detetive", WORLD::Detetive); }
    // Orvik steps beside the item, takes it and carries it to `spot`, where it is put down.
    void Bring(const char* item, Vector3 from, Vector3 spot) {
        Stand(from);
        ASSERT_NE(Take(item), nullptr) << item;
        Stand(spot + Vector3{-1.0f, -0.6f, 0});
        PutAt(spot);
    }
    // A tap on an item lying in a padlock takes it out; the picture then comes up with a second.
    void TakeOut(const char* item) {
        h.TapWorld(ItemPos(item));
        h.Advance(2.0f);
    }
    float DistanceTo(Vector3 at) {
        return Vector3::Distance(gm->playerOrvik->transform().position(), at);
    }
    float Raised(const char* block) { return Obj(block)->transform().localPosition().y; }
};

TEST_F(DetectiveWorld, OrvikWalksFromTheOfficeToTheParlourButTheBookcaseKeepsTheAtticShut) {
    ToDetective();
    Stand({8.5f, -0.7f, 0});
    WalkTo({11.5f, -0.7f, 0});
    EXPECT_LT(DistanceTo({11.5f, -0.7f, 0}), 0.3f);
    WalkTo({31.5f, -0.7f, 0});
    EXPECT_LT(gm->playerOrvik->transform().position().x, 30.0f);
    WalkTo({8.5f, -0.7f, 0});
    EXPECT_LT(DistanceTo({8.5f, -0.7f, 0}), 0.3f);
}

TEST_F(DetectiveWorld, TheSafeOpensOnlyWhenEachSlotHoldsItsShape) {
    ToDetective();
    const Vector3 longo = Pos("/Detetive/Cadeado_cofre_longo");
    const Vector3 round = Pos("/Detetive/Cadeado_cofre_cilindro");
    const Vector3 special = Pos("/Detetive/Cadeado_cofre_especial");

    // Long, but a cutting thing: the long slot refuses the scissors.
    Bring("/Detetive/Item_Tesoura", {-2.4f, 0.2f, 0}, longo);
    EXPECT_FALSE(Holds("Cadeado_cofre_longo", "Item_Tesoura"));
    if (Picture() != nullptr) PutAt({-3.0f, -3.0f, 0});
    h.Advance(1.0f);

    Bring("/Detetive/Item_Caneta", {5.6f, -0.2f, 0}, longo);
    EXPECT_TRUE(Holds("Cadeado_cofre_longo", "Item_Caneta"));
    Bring("/Detetive/Item_Filme", {19.6f, -0.4f, 0}, round);
    EXPECT_TRUE(Holds("Cadeado_cofre_cilindro", "Item_Filme"));
    // Two of three: the safe stays shut, its key and bean hidden.
    EXPECT_FALSE(Obj("/Detetive/Chavelivro_3.1cofre")->activeSelf());
    EXPECT_FALSE(Item("/Detetive/Item_Feijao_Magico")->GetComponent<game::ChaveClass>()->enabled());
    EXPECT_LT(Obj("/Detetive/Passagem_porta_cofre/Porta_Cofre")->transform().localPosition().x,
              0.01f);
    EXPECT_GT(Obj("/Detetive/Passagem_porta_cofre/Porta_Cofre")->transform().localPosition().x,
              -0.01f);

    // The card is released in the attic; here it is simply carried down (see the attic test).
    engine::SceneObject* card = Item("/Detetive/Item_Digital");
    Padlock("Cadeado_pegadas")->CheckUnlock();
    h.Advance(1.0f);
    ASSERT_TRUE(card->GetComponent<game::ChaveClass>()->enabled());
    Bring("/Detetive/Item_Digital", ItemPos("/Detetive/Item_Digital") + Vector3{-0.9f, -0.3f, 0},
          special);
    EXPECT_TRUE(Holds("Cadeado_cofre_especial", "Item_Digital"));
    h.Advance(2.0f);

    // The third slot completes the group: the door swings aside, key 3.1 and the bean show.
    EXPECT_LT(Obj("/Detetive/Passagem_porta_cofre/Porta_Cofre")->transform().localPosition().x,
              -1.0f);
    EXPECT_TRUE(Obj("/Detetive/Chavelivro_3.1cofre")->activeSelf());
    WalkTo(Pos("/Detetive/Chavelivro_3.1cofre"));
    EXPECT_TRUE(Collected("Chavelivro_3.1cofre"));
    WalkTo(Pos("/Detetive/Passagem_porta_cofre"));
    h.Advance(2.0f);
    auto* bean = Item("/Detetive/Item_Feijao_Magico")->GetComponent<game::ChaveClass>();
    EXPECT_TRUE(bean->enabled());
    EXPECT_GT(bean->minDistPlayer, 10.0f);  // walking up to the open safe woke it
    Stand(ItemPos("/Detetive/Item_Feijao_Magico") + Vector3{0.6f, -0.6f, 0});
    EXPECT_NE(Take("/Detetive/Item_Feijao_Magico"), nullptr);
}

TEST_F(DetectiveWorld, ThePipeOpensTheBookcaseAndTheMagnifierFindsTheCardAndLiftsTheCage) {
    ToDetective();
    const Vector3 bust = Pos("/Detetive/Cadeado_cachimbo");
    const char* bookcase = "/Detetive/Passagem_cachimbo/Estante";
    engine::SceneObject* clock = Obj("/Detetive/Relogio_Cachimbo");
    Bring("/Detetive/Item_Cachimbo", {6.4f, -0.3f, 0}, bust);
    EXPECT_TRUE(Holds("Cadeado_cachimbo", "Item_Cachimbo"));
    EXPECT_LT(Raised(bookcase), 0.5f) << "the pipe alone does not open it";

    // The pipe is locked into the bust: a tap on it leaves it there.
    Stand(bust + Vector3{-0.8f, -0.6f, 0});
    TakeOut("/Detetive/Item_Cachimbo");
    EXPECT_TRUE(Holds("Cadeado_cachimbo", "Item_Cachimbo"));

    // A tap on the bust from close by opens the bookcase for 10 s, with the clock shown; left
    // unwalked, it closes again.
    const Vector3 bustTap = bust + Vector3{0.42f, 0.32f, 0};
    h.TapWorld(bustTap);
    h.Advance(1.5f);
    EXPECT_GT(Raised(bookcase), 2.0f);
    EXPECT_TRUE(clock->activeSelf());
    h.Advance(10.0f);
    EXPECT_LT(Raised(bookcase), 0.5f);
    EXPECT_FALSE(clock->activeSelf());
    EXPECT_NE(h.prefs().GetInt("Passagem_cachimbo"), 1) << "not open for good";

    // The magnifier carried through the bookcase over the footprints shows the card.
    Stand({1.4f, -0.4f, 0});
    ASSERT_NE(Take("/Detetive/Item_Lupa_Gigante"), nullptr);
    Stand({28.6f, -0.7f, 0});
    h.TapWorld(bustTap);
    h.Advance(1.5f);
    ASSERT_GT(Raised(bookcase), 2.0f);
    auto* card = Item("/Detetive/Item_Digital")->GetComponent<game::ChaveClass>();
    EXPECT_FALSE(card->enabled());
    WalkTo(Pos("/Detetive/Cadeado_pegadas"));
    EXPECT_GT(gm->playerOrvik->transform().position().x, 31.0f);
    h.Advance(2.0f);
    EXPECT_TRUE(card->enabled());
    // Walked through, the bookcase stays open for good.
    EXPECT_EQ(h.prefs().GetInt("Passagem_cachimbo"), 1);

    // The magnifier on the scale lifts the cage; taken off, the cage drops 2 s later.
    const Vector3 scale = Pos("/Detetive/Cadeado_balanca");
    Stand({33.0f, -2.6f, 0});
    ASSERT_NE(Take("/Detetive/Item_Lupa_Gigante"), nullptr);
    Stand(scale + Vector3{-1.0f, -0.6f, 0});
    PutAt(scale);
    EXPECT_TRUE(Holds("Cadeado_balanca", "Item_Lupa_Gigante"));
    EXPECT_GT(Raised("/Detetive/Passagem_gaiola/Gaiola"), 2.0f);
    TakeOut("/Detetive/Item_Lupa_Gigante");
    EXPECT_FALSE(Holds("Cadeado_balanca", "Item_Lupa_Gigante"));
    EXPECT_GT(Raised("/Detetive/Passagem_gaiola/Gaiola"), 1.0f);  // still up for 2 s
    h.Advance(3.0f);
    EXPECT_LT(Raised("/Detetive/Passagem_gaiola/Gaiola"), 0.5f);
    if (Picture() == nullptr) {
        ASSERT_NE(Take("/Detetive/Item_Lupa_Gigante"), nullptr);
    }
    PutAt(scale);
    EXPECT_GT(Raised("/Detetive/Passagem_gaiola/Gaiola"), 2.0f);
    WalkTo(Pos("/Detetive/Chavelivro_3.2pesolupa"));
    EXPECT_TRUE(Collected("Chavelivro_3.2pesolupa"));
}

TEST_F(DetectiveWorld, TwoTapsOnTheFootprintsShowTheMagnifierInOrviksBalloon) {
    ToDetective();
    Stand({36.5f, -2.6f, 0});
    auto* balloon = gm->playerOrvik->GetComponent<game::PlayerController>()->balaoTip.get();
    ASSERT_NE(balloon, nullptr);
    const Vector3 prints = Pos("/Detetive/Cadeado_pegadas");
    auto* tips = Obj("/Detetive/Cadeado_pegadas")->GetComponent<game::Tips>();
    ASSERT_NE(tips, nullptr);
    h.TapWorld(prints);
    h.Step(2);
    EXPECT_FALSE(balloon->enabled());
    h.TapWorld(prints);
    h.Step(2);
    ASSERT_TRUE(balloon->enabled());
    h.Advance(0.6f);
    EXPECT_EQ(balloon->childSprite->sprite, tips->imagemDica);
}

TEST_F(DetectiveWorld, WaterSentFromMedievalPutsOutTheFireAndTheScissorsCutTheRope) {
    // The bucket is filled at the medieval well and sent to Detective through the book list.
    Stand({5.2f, -2.6f, 0});
    ASSERT_NE(Take("/Medieval/Item_Balde"), nullptr);
    PutAt(Pos("/Medieval/Cadeado_poco"));
    engine::SceneObject* bucket = Item("/Medieval/Item_Balde");
    ASSERT_TRUE(bucket->GetComponent<game::ChaveClass>()->fullWater);
    ASSERT_NE(Take("/Medieval/Item_Balde"), nullptr);
    PutAt({2.5f, -3.6f, 0});
    Entry()->CheckPosWorldChild();  // the hidden book list has not started its entries yet
    Entry()->PutMeInMyWorld(bucket);
    ASSERT_EQ(bucket->transform().parent(), &Obj("/Detetive")->transform());
    ToDetective();

    const Vector3 fire = Pos("/Detetive/Cadeado_fogo_lareira");
    // The rope cannot be cut while the fire burns under it.
    Bring("/Detetive/Item_Tesoura", {-2.4f, 0.2f, 0}, fire);
    EXPECT_FALSE(Obj("/Detetive/Chavelivro_3.3lareira")->activeSelf());
    EXPECT_TRUE(Obj("/Detetive/Cadeado_fogo_lareira/Fogo_Lareira")->activeSelf());
    if (Picture() != nullptr) PutAt(fire + Vector3{3.0f, -3.0f, 0});
    h.Advance(1.0f);

    Bring("/Medieval/Item_Balde", ItemPos("/Medieval/Item_Balde") + Vector3{0.8f, -0.6f, 0}, fire);
    h.Advance(2.0f);
    EXPECT_FALSE(Obj("/Detetive/Cadeado_fogo_lareira/Fogo_Lareira")->activeSelf());
    EXPECT_TRUE(Obj("/Detetive/Cadeado_corda")->GetComponent<engine::BoxCollider2D>()->enabled());

    if (Picture() != nullptr) PutAt(fire + Vector3{-2.0f, -3.0f, 0});
    h.Advance(1.0f);
    Bring("/Detetive/Item_Tesoura", ItemPos("/Detetive/Item_Tesoura") + Vector3{0.8f, -0.5f, 0},
          fire);
    h.Advance(2.0f);
    EXPECT_FALSE(Obj("/Detetive/Cadeado_corda/Corda")->activeSelf());
    ASSERT_TRUE(Obj("/Detetive/Chavelivro_3.3lareira")->activeSelf());
    if (Picture() != nullptr) PutAt(fire + Vector3{2.0f, -3.0f, 0});
    WalkTo(Pos("/Detetive/Chavelivro_3.3lareira"));
    EXPECT_TRUE(Collected("Chavelivro_3.3lareira"));
}

// The same world with its saved game in a file, quit and started again like the real program.
class DetectiveWorldSaved : public DetectiveWorld {
  protected:
    DetectiveWorldSaved()
        : DetectiveWorld(engine::testing::TestHarness::Options::WithSavedPrefs()) {}

    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        h.Step(3);
        WaitForTransition();
        h.Advance(2.0f);
    }
};

TEST_F(DetectiveWorldSaved, AnOpenedSafeStaysOpenWithItsKeyAndBeanAfterQuitting) {
    ToDetective();
    Bring("/Detetive/Item_Caneta", {5.6f, -0.2f, 0}, Pos("/Detetive/Cadeado_cofre_longo"));
    Bring("/Detetive/Item_Filme", {19.6f, -0.4f, 0}, Pos("/Detetive/Cadeado_cofre_cilindro"));
    Padlock("Cadeado_pegadas")->CheckUnlock();
    h.Advance(1.0f);
    Bring("/Detetive/Item_Digital", ItemPos("/Detetive/Item_Digital") + Vector3{-0.9f, -0.3f, 0},
          Pos("/Detetive/Cadeado_cofre_especial"));
    h.Advance(2.0f);
    ASSERT_TRUE(Obj("/Detetive/Chavelivro_3.1cofre")->activeSelf());

    QuitAndStartAgain();
    ASSERT_EQ(gm->worldNow, WORLD::Detetive);
    EXPECT_TRUE(Holds("Cadeado_cofre_longo", "Item_Caneta"));
    EXPECT_TRUE(Holds("Cadeado_cofre_especial", "Item_Digital"));
    EXPECT_LT(Obj("/Detetive/Passagem_porta_cofre/Porta_Cofre")->transform().localPosition().x,
              -1.0f);
    EXPECT_TRUE(Obj("/Detetive/Chavelivro_3.1cofre")->activeSelf());
    EXPECT_TRUE(Obj("/Detetive/Item_Feijao_Magico")->GetComponent<game::ChaveClass>()->enabled());
}

}  // namespace
}  // namespace detectiveworld
