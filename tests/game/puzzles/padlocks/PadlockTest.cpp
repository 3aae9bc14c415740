/*
 * Plays padlocks through their life: what they take or refuse, what they unlock, how they lock
 * again, and how a saved one is restored. A test describes its padlocks as JSON, puts an item or
 * character on one, and reads the outcome from the padlock, the item, the unlocked objects and
 * AppPrefs. Taking an item and saving that happen as soon as physics sees it, whereas the unlock
 * list waits for the placing tween, hence the kPlaced waits in between. The unlock targets show
 * the result: Alvo, a plain object, is switched off when its padlock opens.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/characters/npcController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/CadeadoClickerTime.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/PassagemTrigger.h"
#include "tests/game/puzzles/padlocks/PadlockFixture.h"

namespace padlocktest {
namespace {

using engine::Vector3;

// What the unlock list does can be checked after this wait. The saved status and the lifted block
// are there earlier, right after PutOn.
constexpr float kPlaced = 1.2f;  // the placing tween (1 s) and the unlocking after it

// --- What a padlock takes --------------------------------------------------------------------

TEST_F(PadlockTest, TheListsAndSpecialConditionsDecideWhatIsTaken) {
    struct Case {
        const char* what;
        const char* fields;
        const char* item;
        bool taken;
    };
    // The apple is Comida, Verde and Especial. An empty list accepts, and a filled one must hold
    // the item's value, so Verde matching does not help when formatoAccepted asks for Cilindro.
    // needFire alone skips the lists: the torch is Madeira and still passes a list of Comida.
    // Together with needPassive the lists count again.
    const Case cases[] = {
        {"four empty lists take anything", "", "Item_Maca", true},
        {"a list holding the item's type", R"("typeAccepted": ["Comida"])", "Item_Maca", true},
        {"a list without it", R"("typeAccepted": ["Madeira", "Fogo"])", "Item_Maca", false},
        {"one failing list of several",
         R"("corAccepted": ["Verde"], "formatoAccepted": ["Cilindro"])", "Item_Maca", false},
        {"the exact object refuses a matching other", R"("perfectObject": "../Item_Elmo")",
         "Item_Maca", false},
        {"the exact object itself", R"("perfectObject": "../Item_Elmo")", "Item_Elmo", true},
        {"a torch in a passive fire padlock passes the lists",
         R"("needFire": true, "needPassive": true, "typeAccepted": ["Madeira"])", "Item_Tocha",
         true},
        {"a torch in a passive fire padlock fails the lists",
         R"("needFire": true, "needPassive": true, "typeAccepted": ["Comida"])", "Item_Tocha",
         false},
        {"fire alone needs no lists", R"("needFire": true, "typeAccepted": ["Comida"])",
         "Item_Tocha", true},
        // The flags of a fire padlock are never computed: even empty lists fail.
        {"a fire padlock refuses what does not burn", R"("needFire": true)", "Item_Maca", false},
        {"a cutting padlock takes what cuts", R"("needCut": true)", "Item_Foice", true},
        {"a water padlock takes a full bucket", R"("needWater": true)", "Item_Balde", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Padlock("Cadeado", -2, -2, c.fields));
        ASSERT_FALSE(HasFatalFailure());
        // Cleared after the room has started, so that the message looked for below can come from
        // nothing but this drop.
        h.log().clear();
        game::ChaveClass* item = Item(c.item);
        // The solver's question has the trigger's answer, and pours nothing out.
        const bool full = item->fullWater;
        // Asked before the item is put on, because a water padlock that takes the bucket empties
        // it and the answer could then differ.
        EXPECT_EQ(Lock("Cadeado")->WouldAccept(item->gameObject(), *item), c.taken);
        EXPECT_EQ(item->fullWater, full);
        PutOn(c.item, "Cadeado");
        // A refused item flies back to Orvik, marked so that it is refused only once; a taken
        // one is placed (or, by a passive padlock, handed back unmarked).
        EXPECT_EQ(item->resetinPos, !c.taken);
        EXPECT_EQ(h.log().containsExact("Entrou aqui para resetar pos"), !c.taken);
        if (!c.taken) {
            ASSERT_NE(Picture(), nullptr);
            EXPECT_EQ(Picture()->clickedGO.get(), &item->gameObject());
            EXPECT_FALSE(Lock("Cadeado")->hasPlacedObject());
        }
    }
}

TEST_F(PadlockTest, AFullBucketIsEmptiedTakenAndHandedBack) {
    // A water padlock keeps the water and not the bucket: it is solved and saved as such, yet the
    // bucket is not marked as lying in it and returns to the character as a picture.
    Start(Padlock("Poco", -2, -2, R"("needWater": true, "unlock": ["../Alvo"])"));
    PutOn("Item_Balde", "Poco");
    game::ChaveClass* bucket = Item("Item_Balde");
    EXPECT_FALSE(bucket->fullWater);
    EXPECT_FALSE(bucket->cadeadoIN);
    EXPECT_EQ(game::AppPrefs::GetInt("Item_Balde_agua_"), 0);
    EXPECT_FALSE(Lock("Poco")->enabled());  // used up
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->clickedGO.get(), &bucket->gameObject());
    EXPECT_EQ(StatusSaved("Poco"), game::CadeadoClass::kByAttributes);
    EXPECT_FALSE(Blocked("Poco"));
    // Put down elsewhere at once, it stays there; the switched-off padlock still unlocks.
    PutDown("Item_Balde", {3, 0, 0});
    // The bucket was moved away before the placing time was over. Its x must still be 3
    // afterwards, so no tween may pull it back to the padlock.
    h.Advance(kPlaced);
    EXPECT_FALSE(Obj("Alvo")->activeSelf());
    EXPECT_NEAR(Pos("Item_Balde").x, 3.0f, 1e-4f);
    EXPECT_FALSE(Obj("Item_Balde/Agua")->activeSelf());
}

TEST_F(PadlockTest, AFireSourceLightsWhatIsPutOnIt) {
    Start(Padlock("Fogueira", -2, -2, R"("applyFire": true, "typeAccepted": ["Madeira"])"));
    // The room's torch already burns and is passive, so both flags and its flame are switched off
    // first; otherwise the checks would pass without the padlock doing anything.
    Item("Item_Tocha")->fire = false;
    Item("Item_Tocha")->isPassive = false;
    Obj("Item_Tocha/Fogo")->SetActive(false);
    PutOn("Item_Tocha", "Fogueira");
    game::ChaveClass* torch = Item("Item_Tocha");
    EXPECT_TRUE(torch->fire);
    EXPECT_TRUE(torch->isPassive);
    EXPECT_FALSE(torch->cadeadoIN);  // it lies on the fire, not in a padlock
    EXPECT_TRUE(Obj("Item_Tocha/Fogo")->activeSelf());
    EXPECT_EQ(game::AppPrefs::GetInt("Item_Tocha_fogo_"), 1);
}

TEST_F(PadlockTest, DraggedOntoAPadlockAnItemIsTakenOrSentBackToOrvik) {
    Start(Padlock("Aceita", -2, -2, R"("typeAccepted": ["Comida"])") +
          Padlock("Recusa", 2, -2, R"("typeAccepted": ["Madeira"])"));
    // Unlike PutOn, this goes through real touches, so the picture's own drop handling runs before
    // the padlock sees the item.
    auto drag = [this](const std::string& item, Vector3 to) {
        const Vector3 from = Pos(item);
        h.TouchDown(Screen(from));
        h.Step();
        for (int i = 1; i <= 20; ++i) {
            h.TouchMove(Screen(Vector3::Lerp(from, to, float(i) / 20.0f)));
            h.Step();
        }
        // The finger rests on the target for three frames, shifted by half a pixel in the middle
        // one so that moves still arrive, before it lifts.
        for (int i = 0; i < 3; ++i) {
            h.TouchMove(Screen(to) + engine::Vector2{0.5f * float(i % 2), 0});
            h.Step();
        }
        h.TouchUp(Screen(to));
        h.Advance(1.0f);
    };
    drag("Item_Elmo", Pos("Recusa"));
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->clickedGO.get(), Obj("Item_Elmo"));
    EXPECT_FALSE(Lock("Recusa")->hasPlacedObject());
    // A drop that was kept would have saved the padlock's x of 2; the refused one must not leave
    // that behind.
    EXPECT_FLOAT_EQ(game::AppPrefs::GetFloat("Item_Elmo_posX_"), 0.0f);

    drag("Item_Maca", Pos("Aceita"));
    h.Advance(kPlaced);
    EXPECT_EQ(Lock("Aceita")->placedObject.get(), Obj("Item_Maca"));
    EXPECT_NEAR(Pos("Item_Maca").x, -2.0f, 1e-3f);
    EXPECT_NEAR(Pos("Item_Maca").y, -2.0f, 1e-3f);
}

// --- The exact object and the unlock list ----------------------------------------------------

TEST_F(PadlockTest, TheExactObjectIsLockedInAndTheListIsActedOnInOrder) {
    Start(
        Padlock(
            "Armadura", -2, -2,
            R"("perfectObject": "../Item_Elmo", "unlock": ["../Item_Premio", "../Alvo", "../Outro"])") +
        Padlock("Outro", 2, -2, ""));
    // Before: the prize is dormant, the other padlock does not listen.
    ASSERT_FALSE(Item("Item_Premio")->enabled());
    ASSERT_TRUE(Obj("Item_Premio")->GetComponent<engine::BoxCollider2D>()->isTrigger);
    ASSERT_FALSE(Obj("Outro")->GetComponent<engine::BoxCollider2D>()->enabled());

    PutOn("Item_Elmo", "Armadura");
    game::ChaveClass* helmet = Item("Item_Elmo");
    // These hold at once, before the tween ends: the helmet can no longer be picked up, and the
    // padlock is saved as solved and unblocked. The parent and the unlock list follow after
    // kPlaced.
    EXPECT_TRUE(helmet->perfectPosition);
    EXPECT_FALSE(helmet->objAtivo);
    EXPECT_FALSE(Obj("Item_Elmo")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(StatusSaved("Armadura"), game::CadeadoClass::kPerfectObject);
    EXPECT_EQ(game::AppPrefs::GetString("Armadura_chaveUsado_"), "Item_Elmo");
    EXPECT_EQ(game::AppPrefs::GetString("Armadura"), "Armadura");
    EXPECT_FALSE(Blocked("Armadura"));

    h.Advance(kPlaced);
    EXPECT_EQ(Obj("Item_Elmo")->transform().parent(), &Obj("Armadura")->transform());
    EXPECT_LT(Obj("Item_Elmo")->transform().localPosition().magnitude(), 1e-3f);
    // The three targets are treated by kind: a dormant item wakes up solid and visible, a plain
    // object is switched off, and another padlock begins to listen.
    EXPECT_TRUE(Item("Item_Premio")->enabled());
    auto* prizeBox = Obj("Item_Premio")->GetComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(prizeBox->isTrigger);
    EXPECT_TRUE(prizeBox->enabled());
    EXPECT_TRUE(Obj("Item_Premio")->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(Obj("Alvo")->activeSelf());
    EXPECT_TRUE(Obj("Outro")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(Obj("Armadura")->GetComponent<engine::BoxCollider2D>()->enabled());
    // Solved for good: switching its area off is not the helmet leaving.
    h.Advance(0.2f);
    EXPECT_EQ(StatusSaved("Armadura"), game::CadeadoClass::kPerfectObject);
    EXPECT_FALSE(Blocked("Armadura"));
}

TEST_F(PadlockTest, RepeatKeepsThePadlockListening) {
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "once");
        Start(Padlock(
            "Cadeado", -2, -2,
            std::string(R"("unlock": ["../Alvo"], "repeat": )") + (repeat ? "true" : "false")));
        PutOn("Item_Maca", "Cadeado");
        h.Advance(kPlaced);
        EXPECT_FALSE(Obj("Alvo")->activeSelf());
        // Without repeat the padlock switches its own trigger off once solved; with it the trigger
        // stays on, which taking an item out and putting one back depend on.
        EXPECT_EQ(Obj("Cadeado")->GetComponent<engine::BoxCollider2D>()->enabled(), repeat);
        // Solved once, it stays solved; its area being switched off takes nothing out.
        EXPECT_EQ(StatusSaved("Cadeado"), game::CadeadoClass::kByAttributes);
        EXPECT_TRUE(Item("Item_Maca")->cadeadoIN);
        EXPECT_FALSE(Blocked("Cadeado"));
    }
}

// --- Taking out and re-locking ---------------------------------------------------------------

TEST_F(PadlockTest, TappingAnItemInAPadlockTakesItOutAndReLocks) {
    Start(
        Padlock("Cadeado", -2, -2, R"("unlock": ["../Alvo"], "blockAgain": true, "repeat": true)"));
    // The middle of the padlock's block: -2 + 0.8 = -1.2. It shows whether the grid follows the
    // block as it goes and comes back.
    const Vector3 block{-2, -1.2f, 0};
    ASSERT_FALSE(WalkableAt(block));
    PutOn("Item_Maca", "Cadeado");
    h.Advance(kPlaced);
    ASSERT_FALSE(Obj("Alvo")->activeSelf());
    ASSERT_FALSE(Blocked("Cadeado"));
    EXPECT_TRUE(WalkableAt(block));  // the grid was rescanned
    ASSERT_TRUE(Item("Item_Maca")->cadeadoIN);

    h.TapWorld(Pos("Item_Maca"));
    h.Advance(0.1f);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->clickedGO.get(), Obj("Item_Maca"));
    EXPECT_FALSE(Lock("Cadeado")->hasPlacedObject());
    EXPECT_FALSE(Item("Item_Maca")->cadeadoIN);
    // blockAgain makes the removal undo the opening: the block returns, the saved status and key
    // name are emptied, the target is switched on again and the grid is rescanned.
    EXPECT_TRUE(Blocked("Cadeado"));
    EXPECT_EQ(StatusSaved("Cadeado"), game::CadeadoClass::kEmpty);
    EXPECT_EQ(game::AppPrefs::GetString("Cadeado_chaveUsado_"), "");
    EXPECT_TRUE(Obj("Alvo")->activeSelf());  // re-closed
    EXPECT_FALSE(WalkableAt(block));

    // Put back, it opens again.
    PutOn("Item_Maca", "Cadeado");
    h.Advance(kPlaced);
    EXPECT_FALSE(Obj("Alvo")->activeSelf());
    EXPECT_EQ(StatusSaved("Cadeado"), game::CadeadoClass::kByAttributes);
}

TEST_F(PadlockTest, APassageOpensAndARelockingPadlockClosesItAgain) {
    Start(
        Padlock("Cadeado", -2, -2,
                R"("unlock": ["../Portao"], "blockAgain": true, "repeat": true)") +
        R"(, { "name": "Portao", "position": [0, -3, 0], "components": [ { "type": "PassagemTrigger" } ] })");
    // A target with a PassagemTrigger is not switched off like a plain object; its state is the
    // actvated flag, which goes back to false when the padlock locks again.
    auto* gate = Obj("Portao")->GetComponent<game::PassagemTrigger>();
    PutOn("Item_Maca", "Cadeado");
    h.Advance(kPlaced);
    EXPECT_TRUE(gate->actvated);
    h.TapWorld(Pos("Item_Maca"));
    h.Advance(0.1f);
    EXPECT_FALSE(gate->actvated);
}

TEST_F(PadlockTest, ATimedPadlockWaitsForItsTapAndHandsItsTimeToThePassage) {
    Start(Padlock("Cadeado", -2, -2, R"("unlock": ["../Portao", "../Portao_Fechado"])",
                  R"(, { "type": "CadeadoClickerTime", "enabled": false, "timerMax": 5 })") +
          R"(, { "name": "Portao", "components": [ { "type": "PassagemTrigger" } ] },
             { "name": "Portao_Fechado", "components": [ { "type": "PassagemTrigger", "enabled": false } ] })");
    auto* gate = Obj("Portao")->GetComponent<game::PassagemTrigger>();
    PutOn("Item_Maca", "Cadeado");
    h.Advance(kPlaced);
    // The placed item just enables the clicker, and the unlock list is held back until CheckUnlock
    // runs. The passage then receives timerMax, here 5, as its timer.
    EXPECT_TRUE(Obj("Cadeado")->GetComponent<game::CadeadoClickerTime>()->enabled());
    EXPECT_FALSE(gate->actvated);
    Lock("Cadeado")->CheckUnlock();  // what the clicker's tap runs
    EXPECT_TRUE(gate->actvated);
    EXPECT_FLOAT_EQ(gate->timer, 5.0f);
    // This passage's component is disabled in the JSON, and in that case the whole object is
    // switched off instead of being activated.
    EXPECT_FALSE(Obj("Portao_Fechado")->activeSelf());
}

TEST_F(PadlockTest, APlayerOnAnOccupiedPadlockKeepsItsItemFromBeingTaken) {
    Start(Padlock("Cadeado", 2, -2, R"("repeat": true)"));
    PutOn("Item_Maca", "Cadeado");
    h.Advance(kPlaced);
    // At (2.3, -2.3) Orvik's box covers 2.0 to 2.6 by -2.5 to -2.1, which is inside the padlock's
    // area. While he is there a tap must leave the item in place; after he has left, the same tap
    // takes it.
    StandAt(gm->playerOrvik.get(), Pos("Cadeado") + Vector3{0.3f, -0.3f, 0});
    EXPECT_TRUE(Item("Item_Maca")->playerOver);
    h.TapWorld(Pos("Item_Maca"));
    h.Step();
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_TRUE(Lock("Cadeado")->hasPlacedObject());

    StandAt(gm->playerOrvik.get(), {6, -3, 0});
    EXPECT_FALSE(Item("Item_Maca")->playerOver);
    h.TapWorld(Pos("Item_Maca"));
    h.Step();
    EXPECT_NE(Picture(), nullptr);
}

TEST_F(PadlockTest, AWeightPlateIsPressedWhileThePlayerStandsOnIt) {
    Start(Padlock("Placa", 2, -2,
                  R"("pesoAccepted": ["Peso1"], "acceptPlayerPeso": true, "blockAgain": true,
                     "repeat": true, "unlock": ["../Alvo"])"));
    StandAt(gm->playerOrvik.get(), Pos("Placa"));
    h.Step();
    // No kPlaced wait is needed: a character is not tweened into place, so the plate acts as soon
    // as physics reports him.
    EXPECT_FALSE(Obj("Alvo")->activeSelf());
    EXPECT_EQ(Lock("Placa")->placedObject.get(), gm->playerOrvik.get());
    EXPECT_FALSE(game::AppPrefs::HasKey("Placa_statusCadeado_"));  // pressing is not saved

    StandAt(gm->playerOrvik.get(), {6, -3, 0});
    h.Step();
    EXPECT_TRUE(Obj("Alvo")->activeSelf());
    EXPECT_FALSE(Lock("Placa")->hasPlacedObject());
    EXPECT_EQ(StatusSaved("Placa"), game::CadeadoClass::kEmpty);
}

TEST_F(PadlockTest, ALunessaPadlockOpensOnlyForHerAndClosesWhenSheLeaves) {
    Start(Padlock("Passagem_Lunessa", 2, -2, R"("needLunessa": true)"));
    auto* button = gm->changeCharacter.get();
    StandAt(gm->playerOrvik.get(), Pos("Passagem_Lunessa"));
    EXPECT_TRUE(Blocked("Passagem_Lunessa"));
    StandAt(gm->playerOrvik.get(), {6, -3, 0});

    PlayLunessa();
    StandAt(gm->playerLunessa.get(), Pos("Passagem_Lunessa"));
    EXPECT_FALSE(Blocked("Passagem_Lunessa"));
    // While Lunessa holds the passage open the button for changing characters is off. It comes
    // back together with the block when she leaves.
    EXPECT_FALSE(button->enabled());
    StandAt(gm->playerLunessa.get(), {6, -2, 0});
    EXPECT_TRUE(Blocked("Passagem_Lunessa"));
    EXPECT_TRUE(button->enabled());
}

TEST_F(PadlockTest, APlayerOnlyPadlockTakesNothingAndBringsItsBlockBackOnEveryLeaving) {
    Start(Padlock("Porta", 2, -2, R"("playerOnly": true, "typeAccepted": ["Comida"])"));
    EXPECT_FALSE(Lock("Porta")->enabled());
    EXPECT_TRUE(Lock("Porta")->typeAccepted.empty());
    PutOn("Item_Maca", "Porta");
    EXPECT_FALSE(Lock("Porta")->hasPlacedObject());
    EXPECT_FALSE(Item("Item_Maca")->resetinPos);
    Lock("Porta")->SetBlockPassage(false);
    // The block was lifted by hand just before. An item leaving the area is enough to bring it
    // back, although the padlock never took that item.
    PutDown("Item_Maca", {-6, 3, 0});
    EXPECT_TRUE(Blocked("Porta"));
}

// --- Groups, release to the character, NPCs --------------------------------------------------

TEST_F(PadlockTest, AnIncompleteGroupUnlocksNothingAndTheLastMemberOnlyItsOwnList) {
    Start(Padlock("Grupo_A", -2, -2, R"("unlock": ["../Grupo", "../Alvo"])") +
          Padlock("Grupo_B", 2, -2, R"("unlock": ["../Grupo", "../Alvo_B"])") +
          R"(, { "name": "Alvo_B", "position": [5, 1, 0] },
             { "name": "Grupo", "components": [ { "type": "DoubleCadeadoTrigger",
                 "cadeadoClasses": ["../Grupo_A", "../Grupo_B"] } ] })");
    PutOn("Item_Maca", "Grupo_A");
    h.Advance(kPlaced);
    // Grupo_B is still empty, so Grupo_A's whole list waits, including Alvo, which is not part of
    // the group. Its trigger stays on because it does not count as solved yet.
    EXPECT_TRUE(Obj("Alvo")->activeSelf());
    EXPECT_TRUE(Obj("Grupo_A")->GetComponent<engine::BoxCollider2D>()->enabled());

    PutOn("Item_Elmo", "Grupo_B");
    h.Advance(kPlaced);
    // The member that completes the group runs its own list, so Alvo_B goes off while Alvo, which
    // is on Grupo_A's list, stays.
    EXPECT_FALSE(Obj("Alvo_B")->activeSelf());
    EXPECT_TRUE(Obj("Alvo")->activeSelf());
}

TEST_F(PadlockTest, AReleasedItemFliesToTheCharacterUnlessItHasASavedPlacement) {
    const std::string room = Padlock(
        "Bau", -2, -2,
        R"("perfectObject": "../Item_Elmo", "directPlayer": true, "unlock": ["../Item_Premio"])");
    Start(room);
    PutOn("Item_Elmo", "Bau");
    h.Advance(kPlaced);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->clickedGO.get(), Obj("Item_Premio"));
    EXPECT_TRUE(Item("Item_Premio")->seguindoPlayer);
    // The prize's place is saved on its release, although it flies to the character. The second
    // half of the test feeds on this value.
    EXPECT_NEAR(game::AppPrefs::GetFloat("Item_Premio_posX_"), 4.0f, 1e-4f);

    // The next session: what the saved-game loader hands back before the padlock first runs.
    Build(room);
    // Everything here has to be in place before Run, when the padlock first reads it. The name
    // goes in before SetObject, which ignores an object that does not match it. Giving the prize
    // its saved position is what keeps it from flying to the character again.
    game::CadeadoClass* chest = Lock("Bau");
    chest->statusResolvido = game::AppPrefs::GetInt("Bau_statusCadeado_");
    chest->placedObjectName = game::AppPrefs::GetString("Bau_chaveUsado_");
    chest->SetObject(Obj("Item_Elmo"));
    Obj("Item_Premio")->GetComponent<game::ChavePosition>()->posLocal =
        game::AppPrefs::GetPosition("Item_Premio");
    Run();
    EXPECT_TRUE(Item("Item_Premio")->enabled());
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_TRUE(Item("Item_Elmo")->perfectPosition);
    EXPECT_EQ(Obj("Item_Elmo")->transform().parent(), &Obj("Bau")->transform());
    EXPECT_FALSE(Blocked("Bau"));
}

TEST_F(PadlockTest, APartnerHoldingSomethingKeepsReleasedItemsInPlace) {
    Start(
        Padlock(
            "Bau", -2, -2,
            R"("directPlayer": true, "refOtherCadeadoClass": "../Outro", "unlock": ["../Item_Premio"])") +
        Padlock("Outro", 2, -2, ""));
    // The partner is filled first, because Bau looks at it when it releases the prize. With Outro
    // empty, directPlayer would send the prize to the character.
    PutOn("Item_Maca", "Outro");
    PutOn("Item_Elmo", "Bau");
    h.Advance(kPlaced);
    EXPECT_TRUE(Item("Item_Premio")->enabled());
    EXPECT_FALSE(Item("Item_Premio")->seguindoPlayer);
}

TEST_F(PadlockTest, WithAnNpcUnknownTargetsAreLeftAloneAndTheNpcIsSent) {
    Start(
        Padlock("Cadeado", -2, -2,
                R"("npc": "../Bode", "npcDirection": "../Destino", "unlock": ["../Alvo"])") +
        R"(, { "name": "Bode", "position": [-5, -3, 0], "components": [ { "type": "npcController" } ] },
             { "name": "Destino", "position": [-5, 0, 0] })");
    PutOn("Item_Maca", "Cadeado");
    h.Advance(kPlaced);
    // Alvo is the same plain object that other padlocks switch off. Once an npc is set it is left
    // alone, and a log message says so.
    EXPECT_TRUE(Obj("Alvo")->activeSelf());
    EXPECT_TRUE(h.log().contains("Alvo is of no kind it acts on"));
    EXPECT_EQ(Obj("Bode")->GetComponent<game::npcController>()->destination(),
              &Obj("Destino")->transform());
}

TEST_F(PadlockTest, TheOwnNpcArrivingSolvesThePadlock) {
    Start(Padlock("Ninho", -2, -2, R"("npc": "../Passaro", "unlock": ["../Alvo"])") +
          R"(, { "name": "Passaro", "position": [-6, -2, 0], "components": [
                 { "type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true } ] })");
    // The helper for characters serves here too: it moves the bird onto the nest, and the bird's
    // own collider sets off the padlock's trigger.
    StandAt(Obj("Passaro"), Pos("Ninho"));
    h.Step();
    EXPECT_EQ(StatusSaved("Ninho"), game::CadeadoClass::kByNpc);
    EXPECT_EQ(game::AppPrefs::GetString("Ninho_chaveUsado_"), "Passaro");
    EXPECT_EQ(game::AppPrefs::GetInt("Ninho_sendedAnalytics_"), 1);
}

// --- Bad content -----------------------------------------------------------------------------

TEST_F(PadlockTest, AMissingTargetIsReportedOnceAndTheOthersStillAct) {
    Start(Padlock("Cadeado", -2, -2, R"("unlock": [null, "../Alvo"], "repeat": true)"));
    PutOn("Item_Maca", "Cadeado");
    h.Advance(kPlaced);
    EXPECT_FALSE(Obj("Alvo")->activeSelf());
    // A second run over the same list meets the null entry again, so the count below shows that it
    // is reported the first time and not repeated.
    Lock("Cadeado")->CheckUnlock();
    size_t reports = 0;
    for (const auto& e : h.log().entries()) {
        if (e.text.find("unlock[0] names no object") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1u);
}

// --- Loading ---------------------------------------------------------------------------------

TEST_F(PadlockTest, LoadPutsAnAttributeItemBackAndKeepsItRemovable) {
    Build(
        Padlock("Cadeado", -2, -2, R"("unlock": ["../Alvo"], "repeat": true, "blockAgain": true)"));
    game::CadeadoClass* lock = Lock("Cadeado");
    lock->statusResolvido = game::CadeadoClass::kByAttributes;
    lock->placedObjectName = "Item_Maca";
    // The helmet would pass this padlock's empty lists, so it is the name alone that turns it
    // away.
    lock->SetObject(Obj("Item_Elmo"));  // not the saved name: ignored
    EXPECT_FALSE(lock->hasPlacedObject());
    lock->SetObject(Obj("Item_Maca"));
    game::AppPrefs::SetInt("Cadeado_sendedAnalytics_", 1);
    Run();
    // Loading puts the item in place directly, without the tween: Run plays just a few frames, and
    // the apple has already come from (-6, 3).
    EXPECT_NEAR(Pos("Item_Maca").x, -2.0f, 1e-4f);
    EXPECT_NEAR(Pos("Item_Maca").y, -2.0f, 1e-4f);
    // oneTime stays false for an item taken by its attributes, so it can still be taken out and
    // the padlock locked again after loading.
    EXPECT_FALSE(lock->oneTime);
    EXPECT_TRUE(lock->sendedAnalytics);
    EXPECT_FALSE(Blocked("Cadeado"));
    EXPECT_FALSE(Obj("Alvo")->activeSelf());  // the opening re-applied
}

}  // namespace
}  // namespace padlocktest
