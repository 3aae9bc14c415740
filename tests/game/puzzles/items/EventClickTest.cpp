/*
 * Plays taps and drags on scene items through the touch harness and checks the item, the canvas
 * picture that stands in for it, and the lists kept by the tap handler and the game master. A
 * touch takes effect in the next Step, so each down, move or up is followed by one before anything
 * is checked. While the finger is down, the handler holds the picture in `moveObjectUITemp`; the
 * release clears that, and the picture's status then tells whether it follows Orvik or is let go.
 * The pictures come from a pool that later items use again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/ShadowObjectUI.h"
#include "tests/game/puzzles/items/ItemsFixture.h"

namespace itemstest {
namespace {

using engine::Vector3;
using game::itemStatus;
using game::MoveObjectsUI;

// Reads the mover's double-click flag through the tap handler; it has to be false while an item is
// being taken.
bool TapToWalk(game::EventClick* tap) { return tap->targetMover->onlyOnDoubleClick; }

TEST_F(ItemsTest, TakingAnItemHidesItAndShowsItsPictureOnTheCanvas) {
    engine::SceneObject* apple = Obj("/Medieval/Item_Maca");
    h->TouchDown(Screen(ItemPos("Item_Maca")));
    h->Step();
    MoveObjectsUI* picture = Current();
    ASSERT_NE(picture, nullptr);
    // Both pointers name the same picture while the finger is down. After the release only the
    // current one remains, as the timing test below checks.
    EXPECT_EQ(Tap()->moveObjectUITemp.get(), picture);
    EXPECT_EQ(picture->clickedGO.get(), apple);
    EXPECT_TRUE(picture->gameObject().activeSelf());
    EXPECT_EQ(picture->gameObject().GetComponent<engine::Image>()->sprite,
              apple->GetComponent<engine::SpriteRenderer>()->sprite);
    EXPECT_FALSE(apple->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(apple->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(TapToWalk(Tap()));
    // The item keeps a record of the place it was taken from, (2, 0), though its sprite and
    // collider are now off.
    EXPECT_EQ(Place("Item_Maca")->posAtual, (Vector3{2, 0, 0}));
    EXPECT_TRUE(std::any_of(gm->touchableGO.begin(), gm->touchableGO.end(),
                            [apple](const auto& o) { return o.get() == apple; }));
    h->TouchUp(Screen(ItemPos("Item_Maca")));
    h->Step();
    // The apple was listed when the finger went down, so a size of 1 shows that lifting it adds no
    // second entry.
    EXPECT_EQ(gm->touchableGO.size(), 1u);
}

// A tap ends with the picture flying to Orvik when the finger moved for at most 0.15 s; after
// 0.1 s of movement the picture follows the finger.
TEST_F(ItemsTest, HowLongTheFingerMovedDecidesWhatThePictureDoes) {
    struct Case {
        int movingFrames;  // at 60 frames per second
        itemStatus whileHeld;
        itemStatus afterRelease;
        bool followsCharacter;
    };
    // The cases lie on both sides of the two limits: 3 frames stay under both, 7 frames pass 0.1 s
    // but not 0.15 s, and 12 frames pass both.
    const Case cases[] = {
        {0, itemStatus::Desligado, itemStatus::SeguindoPlayer, true},
        {3, itemStatus::Desligado, itemStatus::SeguindoPlayer, true},      // 0.05 s
        {7, itemStatus::SeguindoTouch, itemStatus::SeguindoPlayer, true},  // 0.12 s
        {12, itemStatus::SeguindoTouch, itemStatus::Desligando, false},    // 0.2 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movingFrames);
        // gtest has already run SetUp once; calling it again gives each case a fresh scene.
        // Pointers taken in the case before are dead from here on.
        SetUp();
        const Vector3 at = ItemPos("Item_Maca");
        h->TouchDown(Screen(at));
        h->Step();
        MoveObjectsUI* picture = Current();
        ASSERT_NE(picture, nullptr);
        for (int i = 1; i <= c.movingFrames; ++i) {
            // Each frame lies 0.05 units, or 4.5 pixels, past the one before, so every frame
            // counts as movement.
            h->TouchMove(Screen(at + Vector3{0.05f * static_cast<float>(i), 0, 0}));
            h->Step();
        }
        EXPECT_EQ(picture->status, c.whileHeld);
        // The finger lifts at the last point it reached, so the release itself adds no movement.
        h->TouchUp(Screen(at + Vector3{0.05f * static_cast<float>(c.movingFrames), 0, 0}));
        h->Step();
        EXPECT_EQ(picture->status, c.afterRelease);
        EXPECT_EQ(Item("Item_Maca")->seguindoPlayer, c.followsCharacter);
        EXPECT_FALSE(Tap()->moveObjectUITemp);
    }
}

TEST_F(ItemsTest, AStillFingerCountsNoMovingTime) {
    const Vector3 at = ItemPos("Item_Maca");
    h->TouchDown(Screen(at));
    h->Step(30);  // held for half a second without moving
    // Had the half second been counted, it would exceed the 0.15 s limit and the release would let
    // the picture go.
    EXPECT_FLOAT_EQ(Tap()->counting, 0.0f);
    h->TouchUp(Screen(at));
    h->Step();
    EXPECT_EQ(Current()->status, itemStatus::SeguindoPlayer);
}

TEST_F(ItemsTest, ATapOnAPictureOrABookButtonIsLeftToTheInterface) {
    MoveObjectsUI* picture = Carry("Item_Maca");
    ASSERT_NE(picture, nullptr);
    picture->lockCamera = true;
    h->Step(2);
    // Facing down (90, the start) keeps the first side: right of Orvik.
    const Vector3 hover = picture->transform().position();
    ASSERT_NEAR(hover.x, 1.5f, 1e-3f);
    ASSERT_NEAR(hover.y, 0.0f, 1e-3f);
    // Another item lies right under the picture, and one under the book button.
    Obj("/Medieval/Item_Saco_Farinha")->transform().setPosition({1.5f, 0.0f, 0.0f});
    // This undoes Screen() for the button's pixel: (200 - 640) / 90 is about -4.89 and (610 - 360)
    // / 90 about 2.78.
    const Vector3 underBook{(kBookScreen.x - 640.0f) / 90.0f, (kBookScreen.y - 360.0f) / 90.0f,
                            0.0f};
    Obj("/Medieval/Item_Elmo")->transform().setPosition(underBook);
    h->Step();

    for (Vector3 spot : {Vector3{1.5f, 0.0f, 0.0f}, underBook}) {
        SCOPED_TRACE(spot.x);
        Tap()->counting = 7.0f;  // would be reset by a tap that ends the current click
        h->TouchDown(Screen(spot));
        h->Step();
        EXPECT_FLOAT_EQ(Tap()->counting, 7.0f);
        EXPECT_EQ(Current(), picture);
        EXPECT_TRUE(
            Obj("/Medieval/Item_Saco_Farinha")->GetComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_TRUE(Obj("/Medieval/Item_Elmo")->GetComponent<engine::SpriteRenderer>()->enabled());
        h->TouchUp(Screen(spot));
        h->Step();
    }
    // The apple's picture is still the only one, so neither touch took the item lying beneath it.
    EXPECT_EQ(ActivePictures(), 1);
}

TEST_F(ItemsTest, TouchingThePictureMakesItFollowTheFinger) {
    MoveObjectsUI* picture = Carry("Item_Maca");
    picture->lockCamera = true;
    h->Step(2);
    const Vector3 hover = picture->transform().position();
    h->TouchDown(Screen(hover));
    h->Step();
    EXPECT_EQ(picture->status, itemStatus::SeguindoTouch);
    // One unit is 90 pixels each way, and the picture has to cover the whole distance within a
    // single frame.
    h->TouchMove(Screen(hover + Vector3{1, 1, 0}));
    h->Step();
    EXPECT_NEAR(picture->transform().position().x, hover.x + 1.0f, 1e-3f);
    EXPECT_NEAR(picture->transform().position().y, hover.y + 1.0f, 1e-3f);
}

TEST_F(ItemsTest, WhileTheSecondCharacterIsPlayedTappingAnItemDoesNothing) {
    PlayLunessa();
    // A frame runs after the change of character, before the tap.
    h->Step();
    h->Tap(Screen(ItemPos("Item_Maca")));
    EXPECT_FALSE(Current());
    EXPECT_EQ(ActivePictures(), 0);
    EXPECT_TRUE(Obj("/Medieval/Item_Maca")->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(gm->touchableGO.empty());
}

TEST_F(ItemsTest, TakingASecondItemLetsTheFirstGoUnlessItFollowsTheFinger) {
    struct Case {
        itemStatus first;
        itemStatus firstAfter;
    };
    for (const Case& c : {Case{itemStatus::SeguindoTouch, itemStatus::SeguindoTouch},
                          Case{itemStatus::SeguindoPlayer, itemStatus::Desligando}}) {
        SCOPED_TRACE(static_cast<int>(c.first));
        SetUp();
        MoveObjectsUI* first = Carry("Item_Maca");
        // Carry leaves the picture following Orvik, so the status is set by hand to get the case
        // where a finger still holds the first one.
        first->status = c.first;
        h->TouchDown(Screen(ItemPos("Item_Saco_Farinha")));
        h->Step();
        MoveObjectsUI* second = Current();
        ASSERT_NE(second, nullptr);
        // The first picture is still in use, so the second item must get another one.
        EXPECT_NE(second, first);
        EXPECT_EQ(second->clickedGO.get(), Obj("/Medieval/Item_Saco_Farinha"));
        EXPECT_EQ(first->status, c.firstAfter);
        h->TouchUp(Screen(ItemPos("Item_Saco_Farinha")));
        h->Step();
    }
}

TEST_F(ItemsTest, ThePoolHoldsNoMorePicturesThanWereShownTogether) {
    int mostShown = 0;
    // Keeps the highest count seen at the moments it is called; pictures shown only between two
    // calls are not counted.
    auto note = [&] { mostShown = std::max(mostShown, ActivePictures()); };
    Carry("Item_Maca");
    note();
    Carry("Item_Saco_Farinha");  // the apple is let go while its picture is still shown
    note();
    ASSERT_EQ(mostShown, 2);
    // Two seconds are enough for the apple's picture to disappear, which leaves it free for the
    // next item.
    h->Advance(2.0f);
    note();
    EXPECT_EQ(ActivePictures(), 1);
    Carry("Item_Elmo");  // reuses the apple's picture
    note();
    h->Advance(2.0f);
    Carry("Item_Maca");
    note();
    // Items were taken four times, so a handler that made a new picture each time would hold four
    // here.
    EXPECT_EQ(static_cast<int>(Tap()->uiObjectFollow.size()), mostShown);

    // Each picture sits before the last two canvas children, its shadow just behind it.
    const auto& children = gm->mainCanvas->transform().children();
    // The book button, Front1 and Front2 are on the canvas from the start. The check also keeps
    // `size() - 2` below from wrapping round.
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ(children[children.size() - 2]->gameObject().name(), "Front1");
    EXPECT_EQ(children.back()->gameObject().name(), "Front2");
    for (const auto& img : Tap()->uiObjectFollow) {
        auto* moving = img->gameObject().GetComponent<MoveObjectsUI>();
        ASSERT_TRUE(moving->uiShadowGO);
        EXPECT_EQ(moving->uiShadowGO->transform().GetSiblingIndex() + 1,
                  img->transform().GetSiblingIndex());
        EXPECT_NE(moving->uiShadowGO->GetComponent<game::ShadowObjectUI>(), nullptr);
    }
}

}  // namespace
}  // namespace itemstest
