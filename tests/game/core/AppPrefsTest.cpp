/*
 * Checks the AppPrefs wrapper against the raw store beneath it, writing through one and reading
 * through the other. The wrapper sets itself up on first use: it looks at the version stamp and
 * then clears the store, marks an old save, or simply carries on. Raw values a test wants found
 * must therefore be written before its first AppPrefs call. The outcome is read from the store,
 * the log, the GameMaster fields and the files on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/base/Application.h"
#include "engine/testing/TestHarness.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"

namespace game {
namespace {

using engine::Vector3;
using engine::testing::TestHarness;

const std::string& Version() { return engine::Application::version(); }

class AppPrefsTest : public ::testing::Test {
  protected:
    // Counts exact matches of the line logged when a store is cleared and begun afresh. Zero means
    // the stamp that was found was accepted.
    size_t CreatedLines() {
        size_t n = 0;
        for (const auto& e : h.log().entries()) n += e.text == "Creating new AppPrefs." ? 1 : 0;
        return n;
    }
    TestHarness h{TestHarness::Options{.persistPrefs = true}};
};

TEST_F(AppPrefsTest, FirstRunClearsTheStoreAndStampsTheVersion) {
    h.prefs().SetInt("left_over", 7);  // no stamp: whatever is there predates the wrapper
    // This read is the first access, so it triggers the clearing and returns the default 0 instead
    // of 7.
    EXPECT_EQ(AppPrefs::GetInt("left_over"), 0);
    EXPECT_FALSE(h.prefs().HasKey("left_over"));
    EXPECT_EQ(CreatedLines(), 1u);
    EXPECT_EQ(h.prefs().GetString("AppPrefsVersion"), Version());
    EXPECT_FALSE(GameMaster::hasOldSave);

    // The stamp is on disk at once.
    std::ifstream file(h.tempDir() / engine::PrefStore::kFileName);
    // The test has neither saved nor stepped before this, so the text can only be there if
    // stamping wrote the file itself. Searching for the version keeps the check free of the file's
    // layout.
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(Version()), std::string::npos);
}

TEST(AppPrefsStamp, ValuesWithoutAUsableStampAreCopiedBeforeTheStoreIsCleared) {
    // Three ways a stamp can be unusable: absent, stored as a number, or stored as empty text.
    // Each has to end the same way, and each gets a harness of its own in the loop.
    const std::pair<const char*, std::function<void(engine::PrefStore&)>> stamps[] = {
        {"missing", [](engine::PrefStore&) {}},
        {"not a text", [](engine::PrefStore& p) { p.SetInt(AppPrefs::kVersionKey, 5); }},
        {"empty", [](engine::PrefStore& p) { p.SetString(AppPrefs::kVersionKey, ""); }},
    };
    for (const auto& [what, stamp] : stamps) {
        TestHarness h{TestHarness::Options{.persistPrefs = true}};
        h.prefs().SetInt("_chvsTtl_", 4);
        h.prefs().SetFloat("Item_Elmo_posX_", 1.5f);
        stamp(h.prefs());
        // Saved after the stamp is applied, so the restart finds both the values and that stamp in
        // the file.
        ASSERT_TRUE(h.prefs().Save());
        h.Restart();  // a start that finds this file

        EXPECT_EQ(AppPrefs::GetInt("_chvsTtl_"), 0) << what;  // cleared, as on a first run
        EXPECT_EQ(h.prefs().GetString(AppPrefs::kVersionKey), Version()) << what;
        const auto copy = h.tempDir() / "prefs.json.backup";
        EXPECT_TRUE(h.log().contains(copy.string())) << what;
        // Opening the copy as a store proves it is readable and holds the old values, not merely
        // that a file exists.
        engine::PrefStore kept(copy);
        EXPECT_EQ(kept.GetInt("_chvsTtl_"), 4) << what;
        EXPECT_EQ(kept.GetFloat("Item_Elmo_posX_"), 1.5f) << what;
    }
}

TEST_F(AppPrefsTest, AnotherVersionsStampMarksAnOldSaveAndKeepsEverything) {
    h.prefs().SetString("AppPrefsVersion", "1.4");
    h.prefs().SetInt("_worldNow_", 3);
    EXPECT_EQ(AppPrefs::GetInt("_worldNow_"), 3);
    EXPECT_TRUE(GameMaster::hasOldSave);
    EXPECT_EQ(GameMaster::oldVersion, "1.4");
    // The stamp is overwritten by the upgrade, so from here on the old version is known only from
    // GameMaster::oldVersion.
    EXPECT_EQ(h.prefs().GetString("AppPrefsVersion"), Version());
    EXPECT_EQ(CreatedLines(), 0u);
}

TEST_F(AppPrefsTest, TheSameVersionRunsNoUpgrade) {
    h.prefs().SetString("AppPrefsVersion", Version());
    h.prefs().SetFloat("_language_", 2.0f);
    EXPECT_FLOAT_EQ(AppPrefs::GetFloat("_language_"), 2.0f);
    EXPECT_EQ(CreatedLines(), 0u);
    EXPECT_FALSE(GameMaster::hasOldSave);
}

TEST_F(AppPrefsTest, WritesAfterDeleteAllSurviveTheRestamping) {
    AppPrefs::SetInt("_tutorialCompleto_", 1);
    AppPrefs::DeleteAll();
    EXPECT_FALSE(AppPrefs::initialized());
    // Clearing dropped the initialized state, so this write sets the wrapper up again. The setup
    // must finish before the value is stored, or its clearing would wipe the 1 just written.
    AppPrefs::SetInt("_worldNow_", 1);
    EXPECT_EQ(AppPrefs::GetInt("_worldNow_"), 1);
    EXPECT_FALSE(AppPrefs::HasKey("_tutorialCompleto_"));
    EXPECT_EQ(h.prefs().GetString("AppPrefsVersion"), Version());
    EXPECT_EQ(CreatedLines(), 2u);  // the first access, and again after clearing

    // And they are what a restarted game reads.
    h.Step();
    h.Restart();
    EXPECT_EQ(AppPrefs::GetInt("_worldNow_"), 1);
    // Still two: the restart found a valid stamp and cleared nothing.
    EXPECT_EQ(CreatedLines(), 2u);
}

TEST_F(AppPrefsTest, DerivedKeysAndDefaults) {
    // One call fans out into three floats, each under the name plus an axis suffix.
    AppPrefs::SetPosition("Item_Elmo", {1.5f, -2.0f, 0.25f});
    EXPECT_FLOAT_EQ(h.prefs().GetFloat("Item_Elmo_posX_"), 1.5f);
    EXPECT_FLOAT_EQ(h.prefs().GetFloat("Item_Elmo_posY_"), -2.0f);
    EXPECT_FLOAT_EQ(h.prefs().GetFloat("Item_Elmo_posZ_"), 0.25f);
    EXPECT_EQ(AppPrefs::GetPosition("Item_Elmo"), (Vector3{1.5f, -2.0f, 0.25f}));

    AppPrefs::SetEulerAngles("Alavanca", {0, 0, 45});
    EXPECT_FLOAT_EQ(h.prefs().GetFloat("Alavanca_eulerZ_"), 45.0f);
    EXPECT_EQ(AppPrefs::GetEulerAngle("Alavanca"), (Vector3{0, 0, 45}));

    AppPrefs::SetWorld("Item_Balde", WORLD::Detetive);
    // Worlds are stored as the number of their enum value, so reordering WORLD would change what
    // existing saves mean.
    EXPECT_EQ(h.prefs().GetInt("Item_Balde_world_"), 3);
    EXPECT_EQ(AppPrefs::GetWorld("Item_Balde"), WORLD::Detetive);

    // Missing keys read as the defaults.
    EXPECT_EQ(AppPrefs::GetWorld("nothing"), WORLD::Medieval);
    // A missing position reads the same as one saved at the origin; only HasKey tells them apart.
    EXPECT_EQ(AppPrefs::GetPosition("nothing"), Vector3{});
    EXPECT_EQ(AppPrefs::GetEulerAngle("nothing"), Vector3{});
    EXPECT_EQ(AppPrefs::GetInt("nothing"), 0);
    EXPECT_EQ(AppPrefs::GetInt("nothing", 4), 4);
    EXPECT_FLOAT_EQ(AppPrefs::GetFloat("nothing"), 0.0f);
    EXPECT_EQ(AppPrefs::GetString("nothing"), "");
    EXPECT_EQ(AppPrefs::GetString("nothing", "x"), "x");

    // Deleting takes the full derived key, not the item's name.
    AppPrefs::DeleteKey("Item_Balde_world_");
    EXPECT_FALSE(AppPrefs::HasKey("Item_Balde_world_"));
}

}  // namespace
}  // namespace game
