#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Image.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/progression/ChavesCountUI.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "tests/support/DemoSceneTest.h"

namespace demotest {
namespace {

using engine::Vector3;
using game::WORLD;

// The demo game with its saved game in a file, quit and started again like the real program.
// The demo has no book key yet, so each run lays one in the barn yard before its first frame,
// as the scene will hold it.
class DemoSaveAndRestore : public testsupport::DemoSceneTest {
  protected:
    static constexpr const char* kKey = "Chave_Livro_Estabulo";

    DemoSaveAndRestore() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {}

    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        LayKey();
    }

    void LayKey() {
        engine::SceneObject* yard = Obj("/Medieval");
        key = h.scene().CreateObject(kKey, &yard->transform());
        key->setTag("chave");
        key->setLayer(9);  // an area: taps go through it to the ground
        key->transform().setLocalPosition(keyAt);
        auto* box = key->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f};
        gm->chaveLivroDictionary.Add(kKey, key);
    }

    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        LayKey();
        StartGame();
    }

    void StartGame() {
        h.Step(3);
        WaitForTransition();
        h.Advance(2.0f);
    }

    void WalkTo(Vector3 at) {
        h.TapWorld(at);
        auto* follower = gm->playerOrvik->GetComponent<game::AILerp_Modify>();
        for (int i = 0; i < 600; ++i) {
            h.Step();
            if (i > 10 && follower->reachedEndOfPath) break;
        }
    }

    void PutAt(Vector3 spot) {
        ASSERT_NE(Picture(), nullptr);
        Drag(Picture()->transform().position(), spot);
        h.Advance(2.5f);
    }
    game::CadeadoClass* Padlock(const char* path) {
        return Obj(path)->GetComponent<game::CadeadoClass>();
    }
    bool IsCollected(engine::SceneObject* k) const {
        const auto& all = gm->chavesColetadas;
        return std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.get() == k; });
    }

    bool Collected() const {
        const auto& all = gm->chavesColetadas;
        return std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.get() == key; });
    }

    Vector3 keyAt{1.0f, -2.6f, 0.0f};
    engine::SceneObject* key = nullptr;
};

TEST_F(DemoSaveAndRestore, AKeyAndAnItemPlacementComeBackAfterQuitting) {
    StartGame();
    ASSERT_EQ(gm->worldNow, WORLD::Medieval);
    ASSERT_EQ(game::ChavesCountUI::qntUiChave, 1);  // the Medieval book opened the first time

    WalkTo(keyAt);
    ASSERT_TRUE(Collected());
    EXPECT_FALSE(key->activeSelf());
    EXPECT_EQ(gm->chavesTotal, 1);
    EXPECT_EQ(game::ChavesCountUI::count, 1);
    h.Advance(3.0f);  // the caught key holds the camera and the taps for a moment

    // The helmet goes down beside the well.
    h.TapWorld(Pos("/Medieval/Item_Elmo"));
    ASSERT_NE(Picture(), nullptr);
    h.Advance(1.0f);
    const Vector3 floor{1.5f, -3.4f, 0};
    Drag(Picture()->transform().position(), floor);
    h.Advance(4.0f);
    const Vector3 helmet = Pos("/Medieval/Item_Elmo");
    ASSERT_NEAR(helmet.x, floor.x, 0.1f);

    QuitAndStartAgain();
    EXPECT_GE(h.prefs().GetInt("gameTimer"), 7);
    EXPECT_EQ(gm->worldNow, WORLD::Medieval);
    EXPECT_TRUE(Obj("/Medieval")->activeInHierarchy());
    EXPECT_NEAR(
        Vector3::Distance(gm->playerOrvik->transform().position(), Pos("/Medieval/Med_Respawn")),
        0.0f, 0.05f);
    EXPECT_EQ(gm->chavesTotal, 1);
    EXPECT_EQ(*gm->qntChavesWorld.Find(WORLD::Medieval), 1);
    EXPECT_TRUE(Collected());
    EXPECT_FALSE(key->activeSelf());
    EXPECT_EQ(game::ChavesCountUI::qntUiChave, 1);
    EXPECT_EQ(game::ChavesCountUI::count, 1);
    engine::SceneObject* row = Obj("/MainCanvas/Mochila/Chaves");
    ASSERT_EQ(row->transform().childCount(), 1);
    EXPECT_EQ(row->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite,
              game::ChavesCountUI::staticCatched);
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/Item_Elmo"), helmet), 0.0f, 0.01f);
    // A full backpack refuses the key it already holds.
    EXPECT_FALSE(game::ChavesCountUI::AddChave());
}

TEST_F(DemoSaveAndRestore, SolvedPadlocksAndTheKeyTheyReleasedComeBackAfterQuitting) {
    StartGame();
    // The helmet on the armour opens the stall; the sickle cuts the bale's rope, which releases
    // the yard's book key; Orvik walks onto it.
    Drag(Pos("/Medieval/Item_Elmo"), Pos("/Medieval/Cadeado_armadura"));
    h.Advance(2.0f);
    Stand({8.8f, -0.5f, 0});
    h.TapWorld(Pos("/Medieval/Item_Foice"));
    h.Step(2);
    Stand({-5.8f, -2.2f, 0});
    PutAt(Pos("/Medieval/Cadeado_feno"));
    const Vector3 besideTheHay{-4.0f, -1.5f, 0};
    PutAt(besideTheHay);  // the sickle, handed back, goes down beside the hay
    const Vector3 sickle = Pos("/Medieval/Item_Foice");
    ASSERT_LT(Vector3::Distance(sickle, besideTheHay), 1.0f);
    engine::SceneObject* yardKey = Obj("/Medieval/Chavelivro_1.1estabulo");
    ASSERT_TRUE(yardKey->activeSelf());
    Stand(yardKey->transform().position());
    ASSERT_TRUE(IsCollected(yardKey));

    QuitAndStartAgain();
    yardKey = Obj("/Medieval/Chavelivro_1.1estabulo");
    EXPECT_TRUE(IsCollected(yardKey));
    EXPECT_FALSE(yardKey->activeSelf());
    EXPECT_EQ(gm->chavesTotal, 1);
    EXPECT_EQ(game::ChavesCountUI::count, 1);
    auto* armour = Padlock("/Medieval/Cadeado_armadura");
    EXPECT_EQ(armour->statusResolvido, game::CadeadoClass::kPerfectObject);
    ASSERT_TRUE(armour->placedObject);
    EXPECT_EQ(armour->placedObject->name(), "Item_Elmo");
    EXPECT_FALSE(Obj("/Medieval/Cadeado_armadura/Portao_Baia")->activeSelf());
    EXPECT_NE(Padlock("/Medieval/Cadeado_feno")->statusResolvido, game::CadeadoClass::kEmpty);
    EXPECT_FALSE(Obj("/Medieval/Cadeado_feno/Corda")->activeSelf());
    // The bale handed the sickle back: it stays where the player put it, free to be taken.
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/Item_Foice"), sickle), 0.0f, 0.05f);
    EXPECT_FALSE(Obj("/Medieval/Item_Foice")->GetComponent<game::ChaveClass>()->cadeadoIN);
}

TEST_F(DemoSaveAndRestore, TheSavedWorldIsEnteredAndADamagedOneFallsBackToTheBarnYard) {
    StartGame();
    game::AppPrefs::SetInt("_worldNow_", static_cast<int>(WORLD::Van));
    QuitAndStartAgain();
    EXPECT_EQ(gm->worldNow, WORLD::Van);
    EXPECT_TRUE(Obj("/Van")->activeInHierarchy());
    EXPECT_FALSE(Obj("/Medieval")->activeInHierarchy());

    game::AppPrefs::SetInt("_worldNow_", 9);
    QuitAndStartAgain();
    EXPECT_EQ(gm->worldNow, WORLD::Medieval);
    EXPECT_TRUE(h.log().contains("\"_worldNow_\""));
    EXPECT_EQ(gm->status, game::gameStatus::Resume);
}

}  // namespace
}  // namespace demotest
