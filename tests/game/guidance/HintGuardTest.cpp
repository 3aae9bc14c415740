#include <gtest/gtest.h>

#include <string>

#include "game/core/AppPrefs.h"
#include "game/guidance/HintGuard.h"
#include "tests/game/director/DirectorScene.h"

namespace guidancetest {
namespace {

// The director's room with a tutorial text panel, hidden below the screen.
const char* kHintPanel = R"(,
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "Panel", "active": false, "components": [
            { "type": "RectTransform", "sizeDelta": [800, 120], "anchoredPosition": [0, -120] } ],
          "children": [
            { "name": "Text", "components": [
                { "type": "RectTransform" }, { "type": "Text" },
                { "type": "AudioSource", "playOnAwake": false } ] } ] } ] })";

class HintGuard : public directortest::DirectorRoom {
  protected:
    std::string ExtraObjects() const override { return kHintPanel; }
    void SetUp() override {
        DirectorRoom::SetUp();
        if (HasFatalFailure()) return;
        events->painelTutorial = Obj("/Canvas/Panel");
        StartRunning();
    }
    bool Done() const { return game::PrecedingTextDone(events, "txt_game_tutorial_1"); }
    void UntilHidden() {
        for (int i = 0; i < 60 * 30 && events->painelTutorialActiveSelf(); ++i) h.Step();
    }
};

// A hand hint may go on once its text is stored as shown and the panel has nothing on it or
// waiting for it; a text never asked for holds it.
TEST_F(HintGuard, TheTextBeforeAHintCountsAsDismissedOnlyWhenStoredAndNothingIsShowingOrWaiting) {
    EXPECT_FALSE(Done()) << "never shown";

    events->CallTutorial("txt_game_tutorial_1", true);
    h.Advance(1.5f);
    EXPECT_EQ(game::AppPrefs::GetInt("txt_game_tutorial_1", 0), 1);
    EXPECT_FALSE(Done()) << "stored, but still on screen";
    UntilHidden();
    EXPECT_TRUE(Done());

    events->CallTutorial("txt_lunessa1", true);
    events->CallTutorial("txt_game_tutorial_4", true);
    EXPECT_FALSE(Done()) << "another text on screen, one more waiting";
    EXPECT_TRUE(events->waitTutorial.running());
    for (int i = 0;
         i < 60 * 30 && (events->waitTutorial.running() || events->painelTutorialActiveSelf()); ++i)
        h.Step();
    EXPECT_TRUE(Done());
}

}  // namespace
}  // namespace guidancetest
