#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/CameraFade.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/LivrosHubUnlock.h"
#include "tests/support/DemoSceneTest.h"

namespace {

using engine::Vector3;

class DemoHub : public testsupport::DemoSceneTest {
  protected:
    // The game started in the barn yard, then Orvik taken into the van as its world button
    // would, standing in front of the shelf.
    void EnterVan() {
        h.Step(3);
        WaitForTransition();
        gm->events->ChangeWorld(Obj("/MainCanvas/Pn_Livros/Bt_Van"));
        gm->events->UpdateCameraPos();
        gm->events->CanMovePlayer(true);
        h.Advance(0.5f);
        // Walk to the floor in front of the shelf.
        h.TapWorld(Pos("/Van/Van_Area_Livros"));
        for (int i = 0; i < 600 && !InArea(); ++i) h.Step();
        h.Advance(0.5f);
    }
    bool InArea() {
        return Obj("/Van/Van_Area_Livros")->GetComponent<game::LivrosHubUnlock>()->activated;
    }
    bool Logged(const std::string& fragment) {
        for (const auto& e : h.log().entries())
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DemoHub, TheJurassicBookOnTheShelfOpensWithItsKey) {
    EnterVan();
    ASSERT_EQ(gm->worldNow, game::WORLD::Van);
    EXPECT_EQ(game::AppPrefs::GetInt("_livro_4", -1), 1);  // a new game opens Medieval
    ASSERT_TRUE(InArea());

    const Vector3 book = Pos("/Van/Van_Livros/Livro_Dinossauro");
    h.TapWorld(book);
    h.Step(2);
    EXPECT_TRUE(Logged("qntade insuficiente de chaves"));
    EXPECT_EQ(game::AppPrefs::GetInt("_livro_3", -1), 0);

    ASSERT_TRUE(game::ChavesCountUI::AddChave());
    h.Advance(4.0f);
    h.TapWorld(book);
    h.Advance(3.0f);
    EXPECT_EQ(game::AppPrefs::GetInt("_livro_3", -1), 1);
    EXPECT_EQ(game::AppPrefs::GetInt("_qntUIChv_", -1), 3);
    EXPECT_EQ(game::AppPrefs::GetInt("_current_level_", -1), 2);
}

}  // namespace
