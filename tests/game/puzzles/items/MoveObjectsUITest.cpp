/*
 * Checks what a picked-up item's picture does from its opening until the item is put down, sent
 * through a book button or refused. Two tests call the static geometry helpers directly; the
 * others run the fixture's room, mostly by moving a finger frame by frame, and read the outcome
 * from the picture, the world item and AppPrefs. Touches take effect as frames run, so the harness
 * is stepped before results are read. Tests that call SetUp again in a loop fetch their pointers
 * after it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/TeleporterPoints.h"
#include "game/ui/UIController.h"
#include "tests/game/puzzles/items/ItemsFixture.h"

namespace itemstest {
namespace {

using engine::Color;
using engine::Vector3;
using game::itemStatus;
using game::MoveObjectsUI;
using Side = MoveObjectsUI::DirectionItem;

// Turns Orvik by writing the facing angle the picture reads, without walking him. The hover side
// follows when frames run, so callers step the harness afterwards. His child "Sprite" must exist
// and carry the Animator, since neither lookup is checked.
void Face(game::GameMaster* gm, float direction) {
    gm->playerOrvik->transform()
        .Find("Sprite")
        ->gameObject()
        .GetComponent<engine::Animator>()
        ->SetFloat("direction", direction);
}

// --- Hovering beside the character ------------------------------------------------------------

TEST(HoverSide, EachFacingPicksItsSideAndWalkingDownKeepsThePreviousOne) {
    struct Case {
        float facing;
        Side side;
    };
    // The rows sit on the edges of the ranges, such as 157.9 for up-left and 158 for left, so a
    // boundary moved by a degree fails. The ranges differ in width and do not wrap round: 360
    // still belongs to the right while 0 is already up-right.
    const Case cases[] = {
        {0.0f, Side::cima_direita},     {67.9f, Side::cima_direita},
        {113.0f, Side::cima_esquerda},  {157.9f, Side::cima_esquerda},
        {158.0f, Side::esquerda},       {202.9f, Side::esquerda},
        {203.0f, Side::baixo_esquerda}, {292.9f, Side::baixo_esquerda},
        {293.0f, Side::baixo_direita},  {337.9f, Side::baixo_direita},
        {338.0f, Side::direita},        {360.0f, Side::direita},
    };
    // The previous side passed in is baixo, which no row expects, so a facing that fell through to
    // the previous side would show up.
    for (const Case& c : cases) {
        EXPECT_EQ(MoveObjectsUI::SideFor(c.facing, Side::baixo), c.side) << c.facing;
    }
    for (float facing : {68.0f, 90.0f, 112.9f}) {
        EXPECT_EQ(MoveObjectsUI::SideFor(facing, Side::esquerda), Side::esquerda) << facing;
        EXPECT_EQ(MoveObjectsUI::SideFor(facing, Side::baixo), Side::baixo) << facing;
    }
    // Side vectors are not scaled to length 1: a diagonal is about 1.41 long. At the hover
    // distance of 1.5 that puts a diagonal item about 2.12 units from Orvik and a straight one
    // 1.5.
    EXPECT_EQ(MoveObjectsUI::SideVector(Side::baixo), (engine::Vector2{0, -1}));
    EXPECT_EQ(MoveObjectsUI::SideVector(Side::baixo_esquerda), (engine::Vector2{-1, -1}));
    EXPECT_EQ(MoveObjectsUI::SideVector(Side::cima_direita), (engine::Vector2{1, 1}));
}

// Critically damped smoothing over six frames with no start speed covers 4.4459 % of the
// remaining way every frame, whatever the frame time.
TEST(HoverGlide, EachFrameCoversTheSameShareOfTheWay) {
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
        const Vector3 next = MoveObjectsUI::Glide({0, 0, 0}, {100, -50, 0}, dt);
        EXPECT_NEAR(next.x, 4.4459f, 2e-3f) << dt;
        EXPECT_NEAR(next.y, -2.22295f, 1e-3f) << dt;
    }
    EXPECT_EQ(MoveObjectsUI::Glide({1, 2, 0}, {5, 5, 0}, 0.0f), (Vector3{1, 2, 0}));
}

TEST_F(ItemsTest, ACarriedItemHoversOneAndAHalfUnitsToTheSideOrvikFaces) {
    MoveObjectsUI* picture = Carry("Item_Maca");
    ASSERT_EQ(picture->status, itemStatus::SeguindoPlayer);
    // With the camera lock on, the picture jumps to its hover point. If it glided, two frames
    // would cover about 9 % of the way and the position checks below would miss.
    picture->lockCamera = true;
    struct Step {
        float facing;
        Vector3 expected;
    };
    // The order matters: 90 and 100 lie in the range that keeps the previous side, so their
    // expected points are those of the row before. Facing 300 picks down-right and 20 up-right.
    const Step steps[] = {
        {180.0f, {-1.5f, 0.0f, 0}},  // walking right: hovers behind, on the left
        {90.0f, {-1.5f, 0.0f, 0}},   // straight down keeps the side
        {300.0f, {1.5f, -1.5f, 0}}, {100.0f, {1.5f, -1.5f, 0}}, {20.0f, {1.5f, 1.5f, 0}},
    };
    for (const Step& s : steps) {
        Face(gm, s.facing);
        h->Step(2);
        EXPECT_NEAR(picture->transform().position().x, s.expected.x, 1e-3f) << s.facing;
        EXPECT_NEAR(picture->transform().position().y, s.expected.y, 1e-3f) << s.facing;
        EXPECT_NEAR(picture->lastTouchPosition.x, s.expected.x, 1e-3f) << s.facing;
    }
    // Without the camera lock it glides there.
    picture->lockCamera = false;
    // The last facing was 20, so the x offset stays +1.5 and the new goal is -2 + 1.5 = -0.5. One
    // frame from 1.5 covers 0.044459 of those -2 units and ends near 1.411.
    gm->playerOrvik->transform().setPosition({-2, 0, 0});
    h->Step();
    EXPECT_NEAR(picture->transform().position().x, 1.5f + (-0.5f - 1.5f) * 0.044459f, 2e-3f);
    // A frame leaves about 95.55 % of the remaining way, so closing 2 units to within 0.01 takes
    // about 117 frames. The wait has to span at least that many.
    h->Advance(3.0f);
    EXPECT_NEAR(picture->transform().position().x, -0.5f, 1e-2f);
    EXPECT_FLOAT_EQ(picture->transform().localScale().x, picture->scaleTo.x);
}

// --- Putting down -----------------------------------------------------------------------------

TEST_F(ItemsTest, AnItemPutDownOnTheFloorIsShownAndSavedWhereItLies) {
    DragTo("Item_Maca", {1.0f, 2.0f, 0});
    SettleFor();
    engine::SceneObject* apple = Obj("/Medieval/Item_Maca");
    EXPECT_EQ(ActivePictures(), 0);
    EXPECT_FALSE(Current());
    EXPECT_NEAR(apple->transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(apple->transform().position().y, 2.0f, 0.05f);
    // The drop point has z 0, yet the item comes to lie at z -0.5 and is saved with it: the finger
    // decides x and y alone.
    EXPECT_FLOAT_EQ(apple->transform().position().z, -0.5f);
    EXPECT_TRUE(apple->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(apple->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(game::AppPrefs::GetWorld("Item_Maca"), game::WORLD::Medieval);
    EXPECT_NEAR(game::AppPrefs::GetFloat("Item_Maca_posX_"), 1.0f, 0.05f);
    EXPECT_NEAR(game::AppPrefs::GetFloat("Item_Maca_posY_"), 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(game::AppPrefs::GetFloat("Item_Maca_posZ_"), -0.5f);
    EXPECT_TRUE(Tap()->targetMover->onlyOnDoubleClick);  // walking is back
}

TEST_F(ItemsTest, TheFloorSoundPlaysExceptOnAnEmptyPadlock) {
    struct Case {
        const char* where;
        Vector3 spot;
        bool sound;
    };
    for (const Case& c :
         {Case{"floor", {1.0f, 2.0f, 0}, true}, Case{"empty padlock", {-1.5f, -3.0f, 0}, false}}) {
        SCOPED_TRACE(c.where);
        // The room is set up anew for the second case, so a floor sound from the first drop cannot
        // be heard there. The audio source is therefore fetched after this call.
        SetUp();
        engine::AudioSource* effects = gm->soundController->sourceSFXMain.get();
        ASSERT_NE(effects, nullptr);
        DragTo("Item_Maca", c.spot);
        SettleFor();
        ASSERT_EQ(ActivePictures(), 0);
        EXPECT_NEAR(ItemPos("Item_Maca").x, c.spot.x, 0.05f);
        EXPECT_EQ(effects->isPlaying(), c.sound);
    }
}

TEST_F(ItemsTest, SwitchingCharactersPutsACarriedItemDownAtItsLastHoverPoint) {
    MoveObjectsUI* picture = Carry("Item_Maca");
    picture->lockCamera = true;
    Face(gm, 200.0f);  // left of Orvik
    h->Step(3);
    ASSERT_NEAR(picture->lastTouchPosition.x, -1.5f, 1e-3f);
    PlayLunessa();
    SettleFor();
    EXPECT_EQ(ActivePictures(), 0);
    EXPECT_NEAR(ItemPos("Item_Maca").x, -1.5f, 1e-2f);
    EXPECT_NEAR(ItemPos("Item_Maca").y, 0.0f, 1e-2f);
    EXPECT_TRUE(Obj("/Medieval/Item_Maca")->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_NEAR(game::AppPrefs::GetFloat("Item_Maca_posX_"), -1.5f, 1e-2f);
}

// A tap takes an item out of its padlock (the padlock tests cover it); a picture opened for it
// any other way leaves it lying there.
TEST_F(ItemsTest, APictureOpenedForAnItemInAPadlockClosesAtOnce) {
    // The flag is set by hand and the picture opened through SetObjectUI, which goes round the tap
    // that would first take the item out.
    Item("Item_Maca")->cadeadoIN = true;
    Tap()->SetObjectUI(Obj("/Medieval/Item_Maca"));
    h->Step();
    EXPECT_EQ(ActivePictures(), 0);
    EXPECT_TRUE(Item("Item_Maca")->cadeadoIN);
    EXPECT_TRUE(Obj("/Medieval/Item_Maca")->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_NEAR(ItemPos("Item_Maca").x, 2.0f, 1e-4f);
    EXPECT_FALSE(game::AppPrefs::HasKey("Item_Maca_world_"));
}

// --- Dragging over spots and book buttons -----------------------------------------------------

TEST_F(ItemsTest, ThePictureTurnsRedOverBlockedSpotsAndWhiteElsewhere) {
    struct Case {
        const char* what;
        Vector3 spot;
        bool blocked;
    };
    const Case cases[] = {
        {"obstacle layer 10", {-3.0f, -1.0f, 0}, true},
        {"obstacle layer 11", {0.0f, -3.0f, 0}, true},
        {"NPC layer 14", {2.5f, -3.0f, 0}, true},
        {"occupied padlock", {-4.5f, -3.0f, 0}, true},
        {"empty padlock", {-1.5f, -3.0f, 0}, false},
        {"free floor", {1.0f, 2.0f, 0}, false},
    };
    const Vector3 from = ItemPos("Item_Maca");
    h->TouchDown(Screen(from));
    h->Step();
    MoveObjectsUI* picture = Current();
    ASSERT_NE(picture, nullptr);
    for (int i = 1; i <= 8; ++i) {  // long enough to follow the finger
        h->TouchMove(Screen(from + Vector3{0.02f * static_cast<float>(i), 0, 0}));
        h->Step();
    }
    ASSERT_EQ(picture->status, itemStatus::SeguindoTouch);
    auto* image = picture->gameObject().GetComponent<engine::Image>();
    // One unbroken drag visits the spots in turn, so the picture has to turn white again after the
    // occupied padlock, not just red on the blocked spots.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 6; ++i) {
            // The finger swings by 0.01 units, 0.9 of a pixel at 90 pixels a unit, so it keeps
            // sending moves while it stays on the spot.
            h->TouchMove(Screen(c.spot + Vector3{0.01f * static_cast<float>(i % 2), 0, 0}));
            h->Step();
        }
        const Color expected = c.blocked ? Color{1, 0, 0, 0.75f} : Color{1, 1, 1, 0.75f};
        EXPECT_EQ(image->color, expected);
    }
}

TEST_F(ItemsTest, BookButtonsTakeDraggedItemsUnlessTheItemRefusesThem) {
    struct Case {
        const char* item;
        bool locked;  // the book of that world is not open: its button is off
        bool book;
    };
    // The inverse of the world-to-screen mapping: 90 pixels a unit with the origin at the centre
    // of a 1280 x 720 screen. A screen x of 730 gives (730 - 640) / 90 = 1.
    const Vector3 underBook{(kBookScreen.x - 640.0f) / 90.0f, (kBookScreen.y - 360.0f) / 90.0f,
                            0.0f};
    auto* button = Obj("/Canvas/Bt_Dino")->GetComponent<game::UiWorldButton>();
    for (const Case& c : {Case{"Item_Maca", false, true}, Case{"Item_Elmo", false, false},
                          Case{"Item_Maca", true, false}}) {
        SCOPED_TRACE(std::string(c.item) + (c.locked ? " on a locked book" : ""));
        SetUp();
        button = Obj("/Canvas/Bt_Dino")->GetComponent<game::UiWorldButton>();
        if (c.locked) Obj("/Canvas/Bt_Dino")->GetComponent<engine::Button>()->SetEnabled(false);
        const Vector3 from = ItemPos(c.item);
        h->TouchDown(Screen(from));
        h->Step();
        MoveObjectsUI* picture = Current();
        for (int i = 1; i <= 25; ++i) {
            h->TouchMove(Screen(Vector3::Lerp(from, underBook, static_cast<float>(i) / 25.0f)));
            h->Step();
        }
        EXPECT_EQ(picture->worldButton.get(), c.book ? button : nullptr);
        h->TouchUp(Screen(underBook));
        h->Step();
        // Sent to the Jurassic slot, or still in the medieval world.
        auto* slot = Obj("/Dino/Dino_Respawn/Dino_Slot_0")->GetComponent<game::TeleporterPoints>();
        EXPECT_EQ(slot->teleportedGO.get() != nullptr, c.book);
        EXPECT_EQ(h->scene().Find(std::string("/Dino/") + c.item, true) != nullptr, c.book);
        SettleFor();
        EXPECT_EQ(ActivePictures(), 0);
    }
}

// --- Refusals ---------------------------------------------------------------------------------

TEST_F(ItemsTest, AnNpcComplainsAboutAnItemDroppedOnItUnlessItIsBusy) {
    auto* goat = Obj("/Medieval/NPC_Cabra/Sprite")->GetComponent<engine::Animator>();
    // Busy comes first, so a Bravo state left by the other pass cannot be mistaken for a
    // complaint. Both passes share one room, which is why the item has to be back before the
    // second.
    for (bool busy : {true, false}) {
        SCOPED_TRACE(busy);
        goat->SetBool("otherAnim", busy);
        DragTo("Item_Maca", {2.5f, -3.0f, 0});
        h->Step(2);
        EXPECT_EQ(goat->GetCurrentAnimatorStateInfo(0).IsName("Bravo"), !busy);
        EXPECT_TRUE(gm->uiController->sfxSourceUI->isPlaying());  // the refusal sound
        SettleFor();
        EXPECT_NEAR(ItemPos("Item_Maca").x, 2.0f, 0.05f);  // back where it was taken
        h->Advance(0.5f);
    }
}

// The limit acts on the count from before the drop. At the fourth refusal that is 3, not more than
// 3, so the item goes back and the count becomes 4. The fifth drop finds 4, sends the item to
// Orvik and clears the count.
TEST_F(ItemsTest, ARefusedItemReturnsWhereItWasTakenAndAfterMoreThanThreeGoesToOrvik) {
    for (int refusal = 1; refusal <= 4; ++refusal) {
        SCOPED_TRACE(refusal);
        MoveObjectsUI* picture = DragTo("Item_Maca", {-3.0f, -1.0f, 0});
        ASSERT_NE(picture, nullptr);
        SettleFor(4.0f);
        ASSERT_EQ(ActivePictures(), 0);
        EXPECT_FLOAT_EQ(picture->tryingReset, static_cast<float>(refusal));
        EXPECT_NEAR(ItemPos("Item_Maca").x, 2.0f, 0.05f);
        EXPECT_NEAR(ItemPos("Item_Maca").y, 0.0f, 0.05f);
    }
    MoveObjectsUI* picture = DragTo("Item_Maca", {-3.0f, -1.0f, 0});
    h->Advance(2.0f);
    EXPECT_EQ(ActivePictures(), 1);
    EXPECT_EQ(Current(), picture);
    EXPECT_EQ(picture->status, itemStatus::SeguindoPlayer);
    EXPECT_FLOAT_EQ(picture->tryingReset, 0.0f);
    EXPECT_EQ(picture->gameObject().GetComponent<engine::Image>()->color, (Color{1, 1, 1, 0.75f}));
}

// A carried item goes back to Orvik from the first refusal on, and that refusal is not counted:
// tryingReset stays 0.
TEST_F(ItemsTest, AnItemCarriedForOrvikGoesBackToHimWhenItsDropIsRefused) {
    MoveObjectsUI* picture = Carry("Item_Maca");
    picture->lockCamera = true;
    h->Step(2);
    ASSERT_TRUE(Item("Item_Maca")->seguindoPlayer);
    const Vector3 hover = picture->transform().position();
    h->TouchDown(Screen(hover));
    h->Step();
    ASSERT_EQ(picture->status, itemStatus::SeguindoTouch);
    for (int i = 1; i <= 20; ++i) {
        h->TouchMove(
            Screen(Vector3::Lerp(hover, {-3.0f, -1.0f, 0}, static_cast<float>(i) / 20.0f)));
        h->Step();
    }
    h->TouchUp(Screen({-3.0f, -1.0f, 0}));
    h->Step();
    h->Advance(1.5f);
    EXPECT_EQ(picture->status, itemStatus::SeguindoPlayer);
    EXPECT_FLOAT_EQ(picture->tryingReset, 0.0f);
    EXPECT_NEAR(picture->transform().position().x, 1.5f, 1e-2f);
}

}  // namespace
}  // namespace itemstest
