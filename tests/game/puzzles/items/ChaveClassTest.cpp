/*
 * Checks the life of an item lying in a world: when it wakes, how it glows or dims, what it
 * restores from saved values and how it keeps its drawing order. The scene, the characters and
 * helpers such as Item(), Obj() and Tap() come from the ItemsTest fixture. Waking and fading need
 * time, so those tests advance the engine before they look, while Load(), ActiveObjEffect() and
 * CheckLayerOrder() are called directly and checked at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/PathRequester.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/core/AppPrefs.h"
#include "game/guidance/BalaoTip.h"
#include "tests/game/puzzles/items/ItemsFixture.h"

namespace itemstest {
namespace {

using engine::Vector3;
using game::AppPrefs;
using game::ChaveClass;

// Reads the value that has reached the material. The tests compare it with shaderContorno, the
// item's own copy, to see that the two agree.
float Outline(const ChaveClass& c) { return c.spriteMaterial()->GetFloat(ChaveClass::kOutline); }
float Alpha(const ChaveClass& c) { return c.spriteMaterial()->color.a; }
// The sparkle is looked up by name as a child of the item, so renaming that object would make this
// return false everywhere.
bool HasSparkle(const ChaveClass& c) {
    return c.gameObject().transform().Find("ParticleSystemExplode") != nullptr;
}

// --- Waking up ---------------------------------------------------------------------------------

TEST_F(ItemsTest, AnItemWithoutDistanceRuleIsActiveFromItsFirstFrameAndGlows) {
    ChaveClass* apple = Item("Item_Maca");
    EXPECT_TRUE(apple->objAtivo);
    EXPECT_TRUE(apple->boxCollider2D->enabled());
    EXPECT_TRUE(apple->particleInstantiated);
    EXPECT_TRUE(HasSparkle(*apple));
    // The glow fades in, so it is checked after more than a second, not on the first frame.
    h->Advance(1.2f);
    EXPECT_FLOAT_EQ(apple->shaderContorno, 1.0f);
    EXPECT_FLOAT_EQ(Outline(*apple), 1.0f);
    EXPECT_EQ(apple->spriteRenderer->sharedMaterial->contentPath, "Materials/Sprite_Glow");

    ChaveClass* feather = Item("Item_Pena");  // disableOutline
    EXPECT_TRUE(feather->objAtivo);
    EXPECT_FALSE(feather->particleInstantiated);
    EXPECT_FALSE(HasSparkle(*feather));
    EXPECT_FLOAT_EQ(feather->shaderContorno, 0.0f);
}

TEST_F(ItemsTest, ADormantItemWithATipCanBeTappedButNotTaken) {
    ChaveClass* sickle = Item("Item_Foice");
    h->Advance(1.0f);
    ASSERT_FALSE(sickle->objAtivo);
    EXPECT_TRUE(sickle->boxCollider2D->enabled());
    // While dormant the collider is a trigger, so it can be tapped; waking makes it solid again.
    EXPECT_TRUE(sickle->boxCollider2D->isTrigger);
    auto* balloon = Obj("/Orvik/Balao")->GetComponent<game::BalaoTip>();
    ASSERT_FALSE(balloon->enabled());

    h->Tap(Screen(ItemPos("Item_Foice")));
    EXPECT_TRUE(balloon->enabled());
    EXPECT_EQ(balloon->img, Tap()->cantCatchItem);
    // Without this, the comparison above would also pass if both pictures were null.
    EXPECT_NE(balloon->img, nullptr);
    EXPECT_EQ(ActivePictures(), 0);
    EXPECT_TRUE(sickle->spriteRenderer->enabled());
}

TEST_F(ItemsTest, ADormantItemWithoutATipCannotBeHitAtAll) {
    ChaveClass* lever = Item("Item_Alavanca");
    h->Advance(1.0f);
    ASSERT_FALSE(lever->objAtivo);
    // A dormant item with a tip keeps its collider on. This one has no tip to show, so its
    // collider is off and the tap finds nothing.
    EXPECT_FALSE(lever->boxCollider2D->enabled());
    auto* balloon = Obj("/Orvik/Balao")->GetComponent<game::BalaoTip>();

    h->Tap(Screen(ItemPos("Item_Alavanca")));
    EXPECT_FALSE(balloon->enabled());
    EXPECT_EQ(ActivePictures(), 0);
    EXPECT_FALSE(Tap()->objGO);
}

TEST_F(ItemsTest, ADormantItemWakesWhenThePathToOrvikIsShortEnough) {
    ChaveClass* sickle = Item("Item_Foice");  // 6.5 units away, wakes under 4
    h->Advance(1.5f);
    EXPECT_FALSE(sickle->objAtivo);
    // The distance is measured along a path, not in a straight line, hence the wide tolerance.
    EXPECT_NEAR(sickle->distPlayer, 6.5f, 0.3f);
    EXPECT_FALSE(HasSparkle(*sickle));

    gm->playerOrvik->transform().setPosition({3.0f, 0.0f, 0.0f});
    h->Advance(1.0f);
    EXPECT_TRUE(sickle->objAtivo);
    EXPECT_LT(sickle->distPlayer, 4.0f);
    EXPECT_FALSE(sickle->boxCollider2D->isTrigger);
    EXPECT_TRUE(HasSparkle(*sickle));
    // Once awake, the item has no more need of path requests, so the component that makes them is
    // switched off.
    EXPECT_FALSE(sickle->pathRequester->enabled());
    h->Advance(1.2f);
    EXPECT_FLOAT_EQ(Outline(*sickle), 1.0f);
}

TEST_F(ItemsTest, AnItemThatCannotReachOrvikStaysDormant) {
    ChaveClass* walledIn = Item("Item_Trancada");  // behind four walls, any distance would do
    EXPECT_FALSE(walledIn->ReachablePlayer());
    // Reachable and near are separate conditions: the sickle can reach Orvik and is still dormant
    // because it is too far away.
    EXPECT_TRUE(Item("Item_Foice")->ReachablePlayer());
    h->Advance(2.0f);
    EXPECT_FALSE(walledIn->objAtivo);
    // Without a path the distance is infinite, so no limit, however large, is ever met.
    EXPECT_TRUE(std::isinf(walledIn->distPlayer));
    EXPECT_FALSE(walledIn->boxCollider2D->enabled());
}

// --- The second character ---------------------------------------------------------------------

TEST_F(ItemsTest, PlayingTheSecondCharacterDimsEveryItemAndPlayingOrvikAgainRestoresIt) {
    ChaveClass* apple = Item("Item_Maca");
    ChaveClass* sickle = Item("Item_Foice");  // dormant: dims too, but never glows
    h->Advance(1.2f);
    ASSERT_FLOAT_EQ(Outline(*apple), 1.0f);

    PlayLunessa();
    h->Advance(1.5f);
    for (ChaveClass* item : {apple, sickle}) {
        SCOPED_TRACE(item->name());
        EXPECT_FLOAT_EQ(item->shaderContorno, 0.0f);
        EXPECT_LE(Alpha(*item), 0.9f);
        // The fade moves in frame steps and may pass 0.9 slightly before it stops. The margin is
        // one and a half frames: at a step of 0.02 s, alpha must lie above 0.87 and at most at
        // 0.9.
        EXPECT_GT(Alpha(*item), 0.9f - 1.5f * h->dt());
    }
    EXPECT_FLOAT_EQ(Outline(*apple), 0.0f);

    PlayOrvik();
    h->Advance(1.5f);
    EXPECT_FLOAT_EQ(Alpha(*apple), 1.0f);
    EXPECT_FLOAT_EQ(Outline(*apple), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(*sickle), 1.0f);
    // Full alpha comes back for every item, but the glow belongs to active ones, so the dormant
    // sickle stays without it.
    EXPECT_FLOAT_EQ(sickle->shaderContorno, 0.0f);
}

// --- Saved placement and state ----------------------------------------------------------------

TEST_F(ItemsTest, ASavedPositionOfZeroMeansNoPlacement) {
    struct Case {
        Vector3 saved;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}},      // the scene's place stays
        {{1e-6f, 0, 0}, {2, 0, 0}},  // as good as zero
        {{-3, 1.5f, -0.5f}, {-3, 1.5f, -0.5f}},
    };
    // The shelf gives the apple a parent other than the world root, so a placement that moves it
    // back under Medieval can be seen.
    engine::SceneObject* shelf = h->scene().CreateObject("Shelf", &Obj("/Medieval")->transform());
    engine::SceneObject* appleObj = Obj("/Medieval/Item_Maca");
    auto* place = appleObj->GetComponent<game::ChavePosition>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.x);
        engine::Transform& apple = appleObj->transform();
        apple.SetParent(&shelf->transform(), false);
        apple.setLocalPosition({2, 0, 0});
        // The saved value is set directly on the component, so Load() is tested without going
        // through the prefs.
        place->posLocal = c.saved;
        place->Load();
        // The limit applies to the squared length: 1e-6 squared is 1e-12, below 1e-10, so it
        // counts as zero. The last case gives 9 + 2.25 + 0.25 = 11.5 and is placed.
        const bool placed = c.saved.sqrMagnitude() >= 1e-10f;
        EXPECT_EQ(apple.parent(), placed ? &Obj("/Medieval")->transform() : &shelf->transform());
        EXPECT_FLOAT_EQ(apple.localPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(apple.localPosition().y, c.expected.y);
        if (placed) {
            // No time is advanced in this test, so a placed item must get its full glow at once,
            // without the fade.
            EXPECT_FLOAT_EQ(Outline(*appleObj->GetComponent<ChaveClass>()), 1.0f);
        }
    }
}

TEST_F(ItemsTest, ASavedFlameLoadsTheTorchLitPassiveAndOfTypeFire) {
    ChaveClass* torch = Item("Item_Tocha");
    ASSERT_EQ(torch->typeObject, game::InfosItem::TypeObj::Madeira);
    // The pref key is the item's name followed by _fogo_, or _agua_ for water, so renaming an item
    // would lose its saved state.
    AppPrefs::SetInt("Item_Tocha_fogo_", 1);
    Place("Item_Tocha")->Load();
    EXPECT_TRUE(torch->fire);
    EXPECT_TRUE(torch->isPassive);
    EXPECT_EQ(torch->typeObject, game::InfosItem::TypeObj::Fogo);
    EXPECT_TRUE(Obj("/Medieval/Item_Tocha/Fogo")->activeSelf());
    EXPECT_TRUE(torch->objAtivo);
    EXPECT_FLOAT_EQ(Outline(*torch), 1.0f);

    ChaveClass* bucket = Item("Item_Balde");
    AppPrefs::SetInt("Item_Balde_agua_", 1);
    Place("Item_Balde")->Load();
    EXPECT_TRUE(bucket->fullWater);
    EXPECT_TRUE(Obj("/Medieval/Item_Balde/Agua")->activeSelf());
    // Water leaves the type alone, whereas fire turns the torch from Madeira into Fogo.
    EXPECT_EQ(bucket->typeObject, game::InfosItem::TypeObj::Recipiente);
}

TEST_F(ItemsTest, TheLitOrFilledStateIsSavedAsItIsApplied) {
    ChaveClass* bucket = Item("Item_Balde");
    for (bool full : {true, false}) {
        bucket->fullWater = full;
        bucket->ActiveObjEffect();
        EXPECT_EQ(Obj("/Medieval/Item_Balde/Agua")->activeSelf(), full);
        // The default -1 makes sure that an emptied bucket really writes 0 and does not merely
        // lack the key.
        EXPECT_EQ(AppPrefs::GetInt("Item_Balde_agua_", -1), full ? 1 : 0);
    }
    Item("Item_Tocha")->ActiveObjEffect();
    EXPECT_EQ(AppPrefs::GetInt("Item_Tocha_fogo_"), 1);
    EXPECT_EQ(Item("Item_Tocha")->typeObject, game::InfosItem::TypeObj::Fogo);
    EXPECT_FALSE(AppPrefs::HasKey("Item_Maca_fogo_"));
}

// --- Drawing orders ---------------------------------------------------------------------------

TEST_F(ItemsTest, CheckLayerOrderGivesBackLoweredOrdersAndNeverLowersOne) {
    ChaveClass* torch = Item("Item_Tocha");
    auto* self = Obj("/Medieval/Item_Tocha")->GetComponent<engine::SpriteRenderer>();
    auto* handle = Obj("/Medieval/Item_Tocha/Cabo")->GetComponent<engine::SpriteRenderer>();
    auto* flame = Obj("/Medieval/Item_Tocha/Fogo")->GetComponent<engine::SpriteRenderer>();
    // The hidden flame was not recorded; the item's own sprite and the handle were.
    ASSERT_EQ(torch->spritesRenders.size(), 2u);
    EXPECT_EQ(torch->spritesRenders[0].get(), self);
    EXPECT_EQ(torch->spritesRenders[1].get(), handle);
    EXPECT_EQ(torch->sortingLayers, (std::vector<int>{3, 2}));
    EXPECT_TRUE(std::none_of(torch->spritesRenders.begin(), torch->spritesRenders.end(),
                             [flame](const auto& s) { return s.get() == flame; }));

    // One order goes below its recorded value, 3 to -5, and the other above it, 2 to 9, so both
    // directions are covered.
    self->sortingOrder = -5;
    handle->sortingOrder = 9;
    torch->cadeadoIN = true;  // lying in a padlock: left alone
    torch->CheckLayerOrder();
    EXPECT_EQ(self->sortingOrder, -5);

    torch->cadeadoIN = false;
    // Out of the padlock, each sprite gets the larger of its current and recorded order: -5
    // against 3 gives 3, and 9 against 2 stays 9.
    torch->CheckLayerOrder();
    EXPECT_EQ(self->sortingOrder, 3);
    EXPECT_EQ(handle->sortingOrder, 9);
}

}  // namespace
}  // namespace itemstest
