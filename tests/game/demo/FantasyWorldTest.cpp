#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tests/support/WorldSceneTest.h"

namespace fantasyworld {
namespace {

using engine::Vector3;
using game::WORLD;

// The Fantasy world of the shipped game, reached through the book list's Fantasy entry: the
// labyrinth with the tilt plate and the moon gate, the lagoon with its tide and the mermaid, and
// the beanstalk garden beyond the rainbow.
class FantasyWorld : public testsupport::WorldSceneTest {
  protected:
    FantasyWorld() : WorldSceneTest("Fantasia") {}

    void SetUp() override {
        WorldSceneTest::SetUp();
        if (HasFatalFailure()) return;
        game::ChavesCountUI::qntUiChave = 3;
    }
    void TearDown() override {
        engine::InputFeed::Axis("Horizontal", 0.0f);
        WorldSceneTest::TearDown();
    }
    void ToFantasy() { Enter("Bt_Fantasia", WORLD::Fantasia); }
    void Bring(const char* item, Vector3 spot) {
        Stand(ItemPos(item) + Vector3{-0.8f, 0.3f, 0});
        ASSERT_NE(Take(item), nullptr) << item;
        Stand(spot + Vector3{-1.0f, -0.6f, 0});
        PutAt(spot);
    }
    void WalkTo(Vector3 at) { WorldSceneTest::WalkTo(at, 1.0f); }
    float Height(const char* path) { return Obj(path)->transform().localPosition().y; }
};

TEST_F(FantasyWorld, TheBallAndATiltFreeTheMoonKeyThatOpensTheGateToKey41) {
    ToFantasy();
    const Vector3 hidden = ItemPos("/Fantasia/Item_Chave_Lua");
    // Without the ball the plate stops short of the pointer; with it, a tilt brings the key out.
    engine::InputFeed::Axis("Horizontal", 1.0f);
    h.Advance(3.0f);
    engine::InputFeed::Axis("Horizontal", 0.0f);
    h.Advance(1.0f);
    EXPECT_LT(Vector3::Distance(ItemPos("/Fantasia/Item_Chave_Lua"), hidden), 0.01f);
    Bring("/Fantasia/Item_Bola_Cristal", Pos("/Fantasia/Placa_Inclinada"));
    engine::InputFeed::Axis("Horizontal", 1.0f);
    h.Advance(4.0f);
    engine::InputFeed::Axis("Horizontal", 0.0f);
    h.Advance(1.0f);
    EXPECT_LT(
        Vector3::Distance(ItemPos("/Fantasia/Item_Chave_Lua"), Pos("/Fantasia/Pos_Chave_Lua")),
        0.1f);

    // Until the gate opens the centre cannot be reached.
    WalkTo(Pos("/Fantasia/Chavelivro_4.1labirinto"));
    EXPECT_FALSE(Collected("Chavelivro_4.1labirinto"));
    Bring("/Fantasia/Item_Chave_Lua", Pos("/Fantasia/Cadeado_portao_lua"));
    EXPECT_TRUE(Holds("Cadeado_portao_lua", "Item_Chave_Lua"));
    h.Advance(2.0f);
    EXPECT_FALSE(Obj("/Fantasia/Cadeado_sebe_volta/Sebe_Volta")->activeSelf());
    WalkTo(Pos("/Fantasia/Chavelivro_4.1labirinto"));
    EXPECT_TRUE(Collected("Chavelivro_4.1labirinto"));
}

TEST_F(FantasyWorld, TheConchRaisesTheTideThatTheStarfishStopsAndTheBoatCompletesForKey42) {
    ToFantasy();
    Padlock("Cadeado_portao_lua")->CheckUnlock();
    h.Advance(2.0f);
    // Nothing can be left in the dry bed: a stray item there would hold the tide for good.
    const Vector3 bed = Pos("/Fantasia/Leito_Seco") + Vector3{2.5f, 0, 0};
    Bring("/Fantasia/Item_Buzio", bed);
    ASSERT_NE(Picture(), nullptr) << "refused there, the conch goes back to Orvik";
    Drag(Picture()->transform().position(), Pos("/Fantasia/Cadeado_fonte_buzio"));
    h.Advance(2.5f);
    EXPECT_TRUE(Holds("Cadeado_fonte_buzio", "Item_Buzio"));
    h.Advance(6.0f);
    const float stopped = Height("/Fantasia/Mare_Lagoa/Mascara_Mare");
    h.Advance(2.0f);
    EXPECT_FLOAT_EQ(Height("/Fantasia/Mare_Lagoa/Mascara_Mare"), stopped);  // the starfish holds it
    EXPECT_FALSE(Item("/Fantasia/Item_Perola")->GetComponent<game::ChaveClass>()->enabled());

    Bring("/Fantasia/Item_Estrela_Mar", Pos("/Fantasia/Cadeado_estrela"));
    EXPECT_TRUE(Holds("Cadeado_estrela", "Item_Estrela_Mar"));
    h.Advance(10.0f);
    EXPECT_GT(Height("/Fantasia/Mare_Lagoa/Mascara_Mare"), stopped + 0.5f);
    EXPECT_FALSE(Obj("/Fantasia/Lama_Ostra")->activeSelf());
    ASSERT_TRUE(Item("/Fantasia/Item_Perola")->GetComponent<game::ChaveClass>()->enabled());

    Bring("/Fantasia/Item_Perola", Pos("/Fantasia/Cadeado_sereia"));
    h.Advance(4.0f);
    WalkTo(Pos("/Fantasia/Pos_Chave_Sereia"));
    h.Advance(1.0f);
    EXPECT_TRUE(Collected("Chavelivro_4.2sereia"));
}

TEST_F(FantasyWorld, TheRainbowLeadsToTheGardenWhereTheWateredBeanGrowsToKey43) {
    ToFantasy();
    // Off the plate the chasm is shut.
    WalkTo({14.0f, -2.2f, 0});
    EXPECT_LT(gm->playerOrvik->transform().position().x, 12.0f);
    Stand(Pos("/Fantasia/Cadeado_placa_arcoiris"));
    WalkTo({14.0f, -2.2f, 0});
    EXPECT_GT(gm->playerOrvik->transform().position().x, 12.5f);

    // The bean comes from Detective, awake, into one of the world's arrival slots.
    engine::SceneObject* bean = Obj("/Detetive/Item_Feijao_Magico");
    BookEntry("Bt_Fantasia")
        ->CheckPosWorldChild();  // the hidden book list has not started its entries
    BookEntry("Bt_Fantasia")->PutMeInMyWorld(bean);
    ASSERT_EQ(bean->transform().parent(), &Obj("/Fantasia")->transform());
    auto* beanItem = bean->GetComponent<game::ChaveClass>();
    beanItem->SetEnabled(true);
    bean->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
    Stand(bean->transform().position() + Vector3{-0.2f, 0, 0});  // close by, it wakes
    Bring("/Fantasia/Item_Feijao_Magico", Pos("/Fantasia/Cadeado_vaso_feijao"));
    EXPECT_TRUE(Holds("Cadeado_vaso_feijao", "Item_Feijao_Magico"));

    // The can, filled at the lagoon's spout, waters the bean and the stalk grows.
    Bring("/Fantasia/Item_Regador", Pos("/Fantasia/Cadeado_fonte_agua"));
    ASSERT_TRUE(Obj("/Fantasia/Item_Regador/Agua")->activeSelf());
    ASSERT_NE(Take("/Fantasia/Item_Regador"), nullptr);
    Stand(Pos("/Fantasia/Cadeado_regar") + Vector3{-1.0f, -0.6f, 0});
    ASSERT_NE(Picture(), nullptr);
    Drag(Picture()->transform().position(), Pos("/Fantasia/Cadeado_regar"));
    h.Advance(5.0f);
    EXPECT_TRUE(Obj("/Fantasia/Escalada_Pe_Feijao")->activeSelf());
    EXPECT_FALSE(Obj("/Fantasia/Caule_Fechado")->activeSelf());
    EXPECT_TRUE(
        Obj("/Fantasia/Chavelivro_4.3péfeijao")->GetComponent<engine::SpriteRenderer>()->enabled());
    // Up the stalk, then along the branch to the key.
    WalkTo(Pos("/Fantasia/Chavelivro_4.3péfeijao"));
    EXPECT_GT(gm->playerOrvik->transform().position().y, 2.6f);
    WalkTo(Pos("/Fantasia/Chavelivro_4.3péfeijao"));
    EXPECT_TRUE(Collected("Chavelivro_4.3péfeijao"));
}

}  // namespace
}  // namespace fantasyworld
