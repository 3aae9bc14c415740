#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/LivrosHubUnlock.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/PassagemTrigger.h"
#include "tests/support/DemoSceneTest.h"

namespace worldtrip {
namespace {

using engine::Vector3;
using game::WORLD;

// A new game played through its first key and a trip to Jurassic and back through the book
// list, then quit and started again like the real program.
class WorldTrip : public testsupport::DemoSceneTest {
  protected:
    WorldTrip() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {}

    void SetUp() override {
        DemoSceneTest::SetUp();
        // The tutorial rooms are not in the demo; once they are done, a world change saves the
        // world entered.
        game::AppPrefs::SetInt("_tutorialCompleto_", 1);
    }

    // The start (or a world button) until the fade-in hands control over.
    void SettleFade() {
        WaitForTransition();
        h.Advance(2.0f);
    }
    void StartGame() {
        h.Step(3);
        SettleFade();
    }
    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        StartGame();
    }
    // Presses a book-list entry as its click does.
    void Travel(const char* entry) {
        Obj(entry)->GetComponent<game::UiWorldButton>()->ChangeWorld();
        h.Step();
        ASSERT_TRUE(gm->cameraFade->isFading) << entry << " started no world change";
        SettleFade();
    }
    void PutAt(Vector3 spot) {
        ASSERT_NE(Picture(), nullptr);
        Drag(Picture()->transform().position(), spot);
        h.Advance(2.5f);
    }
    bool IsCollected(engine::SceneObject* k) const {
        const auto& all = gm->chavesColetadas;
        return std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.get() == k; });
    }
    int Status(const char* padlock) {
        return Obj(padlock)->GetComponent<game::CadeadoClass>()->statusResolvido;
    }
    game::PassagemTrigger* Portcullis() {
        return Obj("/Medieval/Passagem_alavanca")->GetComponent<game::PassagemTrigger>();
    }
    bool ShelfReached() {
        return Obj("/Van/Van_Area_Livros")->GetComponent<game::LivrosHubUnlock>()->activated;
    }
};

TEST_F(WorldTrip, FirstKeyPortcullisAndATripToJurassicComeBackAfterQuitting) {
    StartGame();
    ASSERT_EQ(gm->worldNow, WORLD::Medieval);

    // The helmet opens the stall, the sickle cuts the bale's rope and goes down beside the hay;
    // Orvik walks onto the key the bale released.
    Drag(Pos("/Medieval/Item_Elmo"), Pos("/Medieval/Cadeado_armadura"));
    h.Advance(2.0f);
    Stand({8.8f, -0.5f, 0});
    h.TapWorld(Pos("/Medieval/Item_Foice"));
    h.Step(2);
    Stand({-5.8f, -2.2f, 0});
    PutAt(Pos("/Medieval/Cadeado_feno"));
    PutAt({-4.0f, -1.5f, 0});
    engine::SceneObject* yardKey = Obj("/Medieval/Chavelivro_1.1estabulo");
    ASSERT_TRUE(yardKey->activeSelf());
    Stand(yardKey->transform().position());
    ASSERT_TRUE(IsCollected(yardKey));
    h.Advance(3.0f);  // the caught key holds the taps for a moment

    // Down the meadow path, the lever handle in its post raises the portcullis.
    Stand({23.0f, -0.4f, 0});  // the handle wakes in the tall grass
    h.TapWorld(Pos("/Medieval/Item_Alavanca"));
    h.Step(2);
    Stand({36.4f, -2.4f, 0});
    PutAt(Pos("/Medieval/Cadeado_alavanca"));
    ASSERT_TRUE(Portcullis()->actvated);
    // The apple is moved off the path.
    Stand({17.6f, -1.6f, 0});
    h.TapWorld(Pos("/Medieval/Item_Maca"));
    h.Step(2);
    const Vector3 appleSpot{15.5f, -3.2f, 0};
    PutAt(appleSpot);
    const Vector3 apple = Pos("/Medieval/Item_Maca");
    ASSERT_LT(Vector3::Distance(apple, appleSpot), 1.0f);  // set down where it was let go

    // Into the van as its world change does (the van's entry itself only lays the hub over the
    // world); the Jurassic book on the shelf opens with the key.
    gm->events->ChangeWorld(Obj("/MainCanvas/Pn_Livros/Bt_Van"));
    gm->events->UpdateCameraPos();
    gm->events->CanMovePlayer(true);
    h.Advance(0.5f);
    ASSERT_EQ(gm->worldNow, WORLD::Van);
    h.TapWorld(Pos("/Van/Van_Area_Livros"));
    for (int i = 0; i < 600 && !ShelfReached(); ++i) h.Step();
    h.Advance(0.5f);
    ASSERT_TRUE(ShelfReached());
    h.TapWorld(Pos("/Van/Van_Livros/Livro_Dinossauro"));
    h.Advance(4.0f);
    ASSERT_EQ(game::AppPrefs::GetInt("_livro_3", -1), 1);
    auto* jurassicEntry =
        Obj("/MainCanvas/Pn_Livros/Bt_Dinossauro")->GetComponent<engine::Button>();
    ASSERT_TRUE(jurassicEntry->enabled());

    // There and back.
    Travel("/MainCanvas/Pn_Livros/Bt_Dinossauro");
    ASSERT_EQ(gm->worldNow, WORLD::Dinossauro);
    EXPECT_TRUE(Obj("/Dinossauro")->activeInHierarchy());
    EXPECT_FALSE(Obj("/Van")->activeInHierarchy());
    EXPECT_NE(gm->cenarioAtivado, nullptr);  // the world's scenery came along
    // The van's entry takes him into the van, and Jurassic's back.
    Travel("/MainCanvas/Pn_Livros/Bt_Van");
    EXPECT_TRUE(Obj("/Van")->activeInHierarchy());
    EXPECT_EQ(gm->worldNow, WORLD::Van);
    Travel("/MainCanvas/Pn_Livros/Bt_Dinossauro");
    EXPECT_FALSE(Obj("/Van")->activeInHierarchy());
    const int uiKeys = game::ChavesCountUI::qntUiChave;
    const int keysHeld = game::ChavesCountUI::count;  // the book took the key

    QuitAndStartAgain();
    EXPECT_EQ(gm->worldNow, WORLD::Dinossauro);  // the last world entered
    EXPECT_TRUE(Obj("/Dinossauro")->activeInHierarchy());
    EXPECT_FALSE(Obj("/Van")->activeInHierarchy());
    EXPECT_FALSE(Obj("/Medieval")->activeInHierarchy());
    // The key, the backpack's slots and the opened books.
    yardKey = Obj("/Medieval/Chavelivro_1.1estabulo");
    EXPECT_TRUE(IsCollected(yardKey));
    EXPECT_FALSE(yardKey->activeSelf());
    EXPECT_EQ(gm->chavesTotal, 1);
    EXPECT_EQ(game::ChavesCountUI::qntUiChave, uiKeys);
    EXPECT_EQ(game::ChavesCountUI::count, keysHeld);
    EXPECT_EQ(Obj("/MainCanvas/Mochila/Chaves")->transform().childCount(), uiKeys);
    EXPECT_EQ(game::AppPrefs::GetInt("_livro_4", -1), 1);
    EXPECT_EQ(game::AppPrefs::GetInt("_livro_3", -1), 1);
    // The book list: the current world's entry cannot be pressed and carries the arrow; the
    // first world's is open; a book not opened yet stays locked.
    EXPECT_FALSE(
        Obj("/MainCanvas/Pn_Livros/Bt_Dinossauro")->GetComponent<engine::Button>()->enabled());
    EXPECT_TRUE(Obj("/MainCanvas/Pn_Livros/Bt_Dinossauro/Seta")->activeSelf());
    EXPECT_TRUE(
        Obj("/MainCanvas/Pn_Livros/Bt_Medieval")->GetComponent<engine::Button>()->enabled());
    EXPECT_FALSE(
        Obj("/MainCanvas/Pn_Livros/Bt_Fantasia")->GetComponent<engine::Button>()->enabled());
    EXPECT_EQ(Status("/Dinossauro/Cadeado_teia"), game::CadeadoClass::kEmpty);

    // The medieval entry takes Orvik back.
    Travel("/MainCanvas/Pn_Livros/Bt_Medieval");
    EXPECT_EQ(gm->worldNow, WORLD::Medieval);
    EXPECT_FALSE(Obj("/Dinossauro")->activeInHierarchy());
    // There, the placed item, the solved padlocks and the raised portcullis (a world's padlocks
    // take up their saved state when the world first shows).
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/Item_Maca"), apple), 0.0f, 0.01f);
    EXPECT_EQ(Status("/Medieval/Cadeado_armadura"), game::CadeadoClass::kPerfectObject);
    EXPECT_FALSE(Obj("/Medieval/Cadeado_armadura/Portao_Baia")->activeSelf());
    EXPECT_NE(Status("/Medieval/Cadeado_feno"), game::CadeadoClass::kEmpty);
    EXPECT_FALSE(Obj("/Medieval/Cadeado_feno/Corda")->activeSelf());
    EXPECT_NE(Status("/Medieval/Cadeado_alavanca"), game::CadeadoClass::kEmpty);
    EXPECT_EQ(
        Obj("/Medieval/Cadeado_alavanca")->GetComponent<game::CadeadoClass>()->placedObject.get(),
        Obj("/Medieval/Item_Alavanca"));
    EXPECT_TRUE(Portcullis()->actvated);
    EXPECT_FALSE(
        Obj("/Medieval/Passagem_alavanca/Grade")->GetComponent<engine::BoxCollider2D>()->enabled());
}

}  // namespace
}  // namespace worldtrip
