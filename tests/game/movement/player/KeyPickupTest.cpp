/*
 * Checks what happens when Orvik touches a key or medallion: whether it leaves the world, is
 * counted and saved, which animation and sound play and which analytics event goes out. The
 * fixture adds keys out of his reach and a backpack to the shared room, and a test moves one key
 * onto him and steps the scene so that the trigger fires. The outcome depends on the backpack's
 * count, its limit of three and its endGame flag, which tests set before the touch. The last test
 * looks up event names without a scene.
 */
#include <nlohmann/json.hpp>

#include "engine/analytics/Analytics.h"
#include "game/core/AppPrefs.h"
#include "game/progression/ChavesCountUI.h"
#include "tests/game/movement/player/PlayerScene.h"

namespace playertest {
namespace {

using game::ChavesCountUI;

// Two book keys and the last medallion waiting off to the side, and the backpack.
const char* kKeys = R"(,
    { "name": "Chavelivro_1.1estabulo", "tag": "chave", "layer": 9, "position": [9, 4, 0],
      "components": [ { "type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true },
                      { "type": "SpriteRenderer", "sprite": "sprites/characters/orvik/use_key_0" } ] },
    { "name": "Chavelivro_1.2caminho", "tag": "chave", "layer": 9, "position": [9, 2, 0],
      "components": [ { "type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true } ] },
    { "name": "Medalhao_5.3boss", "tag": "chave", "layer": 9, "position": [9, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true } ] },
    { "name": "Mochila", "components": [ { "type": "ChavesCountUI" } ] },
    { "name": "KeyShown", "components": [ { "type": "SpriteRenderer" } ] })";

class KeyPickup : public PlayerRoom {
  protected:
    std::string ExtraObjects() const override { return kKeys; }

    // The base SetUp has to run first, since it loads the scene in which the backpack and the key
    // picture are looked up.
    void SetUp() override {
        PlayerRoom::SetUp();
        gm->worldNow = game::WORLD::Medieval;
        backpack = h.scene().Find("/Mochila")->GetComponent<ChavesCountUI>();
        // These members are static and outlive a single test, so each SetUp points them at the new
        // scene's objects and resets the count.
        ChavesCountUI::gm = gm;
        ChavesCountUI::chavesCount = backpack;
        // The limit of three is what the tests play against: a count of 3 is a full backpack, and
        // a count of 2 leaves room for just the last one.
        ChavesCountUI::qntUiChave = 3;
        ChavesCountUI::count = 0;
        orvik->GetComponent<game::ColliderTriggerPlayer>()->chaveAnimCatch =
            h.scene().Find("/KeyShown")->GetComponent<engine::SpriteRenderer>();
    }

    // Puts the key on Orvik's feet; the next physics step reports it.
    engine::SceneObject* Touch(const char* keyName) {
        // The name must exist in the scene, because the result is used without a null check.
        engine::SceneObject* key = h.scene().Find(keyName);
        // The 0.2 matches the offset of Orvik's own trigger box, so the key lands on the centre of
        // that box and the two surely overlap.
        key->transform().setPosition(orvik->transform().position() + engine::Vector3{0, 0.2f, 0});
        h.Step(2);
        return key;
    }
    // Compares object identity, not names, so another object with the same name would not count.
    bool Collected(engine::SceneObject* key) const {
        for (auto& k : gm->chavesColetadas)
            if (k.get() == key) return true;
        return false;
    }
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> out;
        // Each outbox line is one JSON document; a malformed line makes parse throw, which fails
        // the test.
        for (auto& l : engine::Analytics::outbox().lines()) out.push_back(nlohmann::json::parse(l));
        return out;
    }

    ChavesCountUI* backpack = nullptr;
};

TEST_F(KeyPickup, ABookKeyIsCollectedCountedSavedAndCelebrated) {
    engine::SceneObject* key = Touch("Chavelivro_1.1estabulo");
    EXPECT_FALSE(key->activeSelf());
    EXPECT_TRUE(Collected(key));
    EXPECT_EQ(gm->chavesTotal, 1);
    ASSERT_TRUE(gm->qntChavesWorld.Find(game::WORLD::Medieval));
    EXPECT_EQ(*gm->qntChavesWorld.Find(game::WORLD::Medieval), 1);
    // With -1 as the default, a missing entry cannot be mistaken for a world's number.
    EXPECT_EQ(game::AppPrefs::GetInt("Chavelivro_1.1estabulo_chaveLivro_", -1),
              static_cast<int>(game::WORLD::Medieval));
    EXPECT_EQ(game::AppPrefs::GetInt("_chvsTtl_"), 1);
    EXPECT_EQ(game::AppPrefs::GetInt("_uiCntChvs_"), 1);
    EXPECT_TRUE(LayerShows(1, "CatchChave"));
    EXPECT_TRUE(Effects().isPlaying());  // effect 1, the key caught
    // not in medallion mode: the caught-key picture is left alone
    EXPECT_EQ(h.scene().Find("/KeyShown")->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);

    auto events = Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "Key_Med_Barn");
    // A book key's event has no params object at all, unlike the medallion's, which carries a
    // group_id.
    EXPECT_FALSE(events[0].contains("params"));
}

TEST_F(KeyPickup, AFullBackpackRefusesTheKeyWhichStaysInTheWorld) {
    // Equal to the limit set in SetUp, so there is no free slot.
    ChavesCountUI::count = 3;
    engine::SceneObject* key = Touch("Chavelivro_1.1estabulo");
    EXPECT_TRUE(key->activeSelf());
    EXPECT_FALSE(Collected(key));
    EXPECT_EQ(gm->chavesTotal, 0);
    // HasKey is used rather than a value, since a refused key must not even write a zero.
    EXPECT_FALSE(game::AppPrefs::HasKey("_chvsTtl_"));
    EXPECT_FALSE(game::AppPrefs::HasKey("Chavelivro_1.1estabulo_chaveLivro_"));
    EXPECT_FALSE(LayerShows(1, "CatchChave"));
    EXPECT_TRUE(Analytics().empty());
}

TEST_F(KeyPickup, AKeyAlreadyCollectedIsIgnored) {
    engine::SceneObject* key = h.scene().Find("Chavelivro_1.2caminho");
    // Marks the key as collected by hand while it is still active in the scene, so the touch meets
    // a key that is already in the list.
    gm->chavesColetadas.emplace_back(key);
    Touch("Chavelivro_1.2caminho");
    EXPECT_TRUE(key->activeSelf());
    EXPECT_EQ(ChavesCountUI::count, 0);
    EXPECT_EQ(gm->chavesTotal, 0);
}

TEST_F(KeyPickup, TheLastMedallionStartsTheEndGameAndSavesNothing) {
    backpack->endGame = true;
    // Two are held already, so this medallion is the third and completes the set.
    ChavesCountUI::count = 2;
    engine::SceneObject* medal = Touch("Medalhao_5.3boss");
    EXPECT_TRUE(gm->events->endGame);
    EXPECT_FALSE(medal->activeSelf());
    EXPECT_FALSE(Collected(medal));
    EXPECT_EQ(gm->chavesTotal, 0);
    EXPECT_FALSE(game::AppPrefs::HasKey("_chvsTtl_"));
    EXPECT_FALSE(game::AppPrefs::HasKey("Medalhao_5.3boss_chaveLivro_"));
    EXPECT_FALSE(game::AppPrefs::HasKey("_uiCntChvs_"));  // not saved as a count of three
    EXPECT_TRUE(anim->GetBool("usaChave"));
    EXPECT_TRUE(LayerShows(1, "UseChave"));
    EXPECT_TRUE(Effects().isPlaying());  // effect 6

    auto events = Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "Medallion");
    EXPECT_EQ(events[0]["params"]["group_id"], "Medallion_3");
}

TEST_F(KeyPickup, InMedallionModeTheCaughtKeyIsShown) {
    backpack->endGame = true;
    ChavesCountUI::count = 0;
    // Of the three keys in the extra objects, this is the one with a SpriteRenderer, which the
    // comparison below needs.
    engine::SceneObject* key = Touch("Chavelivro_1.1estabulo");
    EXPECT_TRUE(Collected(key));
    EXPECT_EQ(h.scene().Find("/KeyShown")->GetComponent<engine::SpriteRenderer>()->sprite,
              key->GetComponent<engine::SpriteRenderer>()->sprite);
}

TEST(KeyAnalytics, EveryKeyOfTheTableAndNothingElse) {
    using game::ColliderTriggerPlayer;
    struct Row {
        const char* key;
        const char* event;
        const char* group;
    };
    // The first book key and the last medallion are left to the pickup tests above. The accented
    // name is split after its escape because f and e are hex digits and would otherwise be read as
    // part of it.
    const Row rows[] = {
        {"Chavelivro_1.2caminho", "Key_Med_Bathroom", ""},
        {"Chavelivro_1.3lunessa", "Key_Med_Kitchen", ""},
        {"Chavelivro_2.1caverna", "Key_Jur_RoomBat", ""},
        {"Chavelivro_3.2pesolupa", "Key_Det_Cage", ""},
        {"Chavelivro_4.1labirinto", "Key_Fan_Labirinth", ""},
        {"Chavelivro_4.3p\xC3\xA9"
         "feijao",
         "Key_Fan_PlantBird", ""},
        {"Medalhao_5.1praia", "Medallion", "Medallion_1"},
        {"Medalhao_5.2plantas", "Medallion", "Medallion_2"},
    };
    for (const Row& r : rows) {
        auto e = ColliderTriggerPlayer::KeyAnalytics(r.key);
        // Has to be an ASSERT, as the result is dereferenced next.
        ASSERT_TRUE(e) << r.key;
        EXPECT_EQ(e->event, r.event) << r.key;
        EXPECT_EQ(e->group, r.group) << r.key;
    }
    // The match is exact: a plain e in place of the accented one, or a lower-case first letter,
    // finds nothing.
    EXPECT_FALSE(ColliderTriggerPlayer::KeyAnalytics("Chavelivro_4.3pefeijao"));
    EXPECT_FALSE(ColliderTriggerPlayer::KeyAnalytics("chavelivro_1.1estabulo"));
    EXPECT_FALSE(ColliderTriggerPlayer::KeyAnalytics("Item_Elmo"));
}

}  // namespace
}  // namespace playertest
