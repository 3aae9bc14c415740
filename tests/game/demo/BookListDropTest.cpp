#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMaster.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/ChaveClass.h"
#include "tests/support/DemoSceneTest.h"

namespace booklistdrop {
namespace {

using engine::Vector3;

// Items sent between worlds by dragging them onto a book of the shipped game's book list.
class BookListDrop : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        SettleTheStart();
        ASSERT_NO_FATAL_FAILURE(Enter("Bt_Dinossauro", game::WORLD::Dinossauro));
        // The arrival text is tapped away: the box takes the taps low on the screen.
        for (int i = 0; i < 600 && Obj("/MainCanvas/Pn_Tutorial")->activeInHierarchy(); ++i) {
            if (i % 30 == 0) h.Tap(Screen(Middle("/MainCanvas/Pn_Tutorial")));
            h.Step();
        }
        ASSERT_FALSE(Obj("/MainCanvas/Pn_Tutorial")->activeInHierarchy());
    }
    // The middle of an interface object, as a world point the camera maps onto the screen.
    Vector3 Middle(const char* path) {
        Vector3 corners[4];
        Obj(path)->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    void OpenBooks() {
        if (Obj("/MainCanvas/Pn_Livros")->activeInHierarchy()) return;
        h.Tap(Screen(Middle("/MainCanvas/Hud/Bt_Livros")));
        h.Advance(1.0f);
        ASSERT_TRUE(Obj("/MainCanvas/Pn_Livros")->activeInHierarchy());
    }
    void TakeFruit() {
        if (Obj("/MainCanvas/Pn_Livros")->activeInHierarchy()) {  // it covers the fruit
            h.Tap(Screen(Middle("/MainCanvas/Hud/Bt_Livros")));
            h.Advance(0.5f);
        }
        h.TapWorld(Pos("/Dinossauro/Item_Fruta_Gigante"));
        h.Step(2);
        ASSERT_NE(Picture(), nullptr);
        h.Advance(1.0f);
    }
};

TEST_F(BookListDrop, ABookPassedOverOnTheWayStillTakesTheItemLater) {
    Stand({34.0f, -4.0f, 0});
    TakeFruit();
    OpenBooks();
    const char* medieval = "/MainCanvas/Pn_Livros/Bt_Medieval";
    auto* book = Obj(medieval)->GetComponent<game::UiWorldButton>();

    // Over the Medieval book (it opens) and on to the ground, where the fruit is put down.
    PressAndSlide(Picture()->transform().position(), Middle(medieval));
    const Vector3 ground{38.0f, -4.2f, 0};
    for (int i = 1; i <= 24; ++i) {
        h.TouchMove(Screen(Vector3::Lerp(Middle(medieval), ground, static_cast<float>(i) / 24)));
        h.Step();
    }
    h.TouchUp(Screen(ground));
    h.Advance(2.5f);
    engine::SceneObject* fruit = Obj("/Dinossauro/Item_Fruta_Gigante");
    ASSERT_NE(fruit, nullptr) << "only passed over, the book sent it";
    EXPECT_LT(Vector3::Distance(fruit->transform().position(), ground), 1.0f);
    // The book has closed again and can still be hit.
    ASSERT_NE(book->imgLivro, nullptr);
    EXPECT_TRUE(book->imgLivro->enabled());
    EXPECT_FLOAT_EQ(book->imgLivro->color.a, 1.0f);
    EXPECT_FALSE(book->imgAberto->enabled());

    // Held over it, the book shows open and stays the entry a drop lands on, frame after frame;
    // let go there, the fruit goes to the barn yard's first slot.
    TakeFruit();
    OpenBooks();
    PressAndSlide(Picture()->transform().position(), Middle(medieval));
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        h.Step();
        EXPECT_TRUE(book->imgLivro->enabled());
        EXPECT_TRUE(book->imgAberto->enabled());
    }
    h.TouchUp(Screen(Middle(medieval)));
    h.Advance(2.5f);
    fruit = Obj("/Medieval/Item_Fruta_Gigante");
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->GetComponent<game::ChaveClass>()->worldNow, game::WORLD::Medieval);
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/Item_Fruta_Gigante"),
                                  Pos("/Medieval/Med_Slots/Med_Slot_0")),
                0.0f, 0.01f);
}

// A trip taken from the book list closes it: over the new world it would cover the bottom of the
// screen (items let go there would travel, low items could not be tapped).
TEST_F(BookListDrop, TheBookListClosesOnATripAndTheBooksButtonOpensItAgain) {
    OpenBooks();
    h.Tap(Screen(Middle("/MainCanvas/Pn_Livros/Bt_Medieval")));
    h.Step();
    WaitForTransition();
    h.Advance(2.0f);
    ASSERT_EQ(gm->worldNow, game::WORLD::Medieval);
    EXPECT_FALSE(Obj("/MainCanvas/Pn_Livros")->activeInHierarchy());
    OpenBooks();
}

}  // namespace
}  // namespace booklistdrop
