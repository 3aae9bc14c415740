/*
 * Tests of the tutorial panel: a text slides in, is typed out, then stays or slides away, and its
 * key is stored so that it is not shown again. The fixture adds a panel to the shared scene and
 * hands it to `events`, which finds the text element among the panel's children. Tests then call
 * CallTutorial, SkipTutorial or ChangeCharacter and, as game time advances, read the visible text,
 * the panel's position and the flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LanguageManager.h"
#include "tests/game/director/DirectorScene.h"

namespace directortest {
namespace {

// The tutorial panel on a screen canvas: 800 x 120, hidden below the screen, with its text
// element and the typing sound's source.
const char* kPanel = R"(,
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "Panel", "active": false, "components": [
            { "type": "RectTransform", "sizeDelta": [800, 120], "anchoredPosition": [0, -120] } ],
          "children": [
            { "name": "Text", "components": [
                { "type": "RectTransform" }, { "type": "Text" },
                { "type": "AudioSource", "playOnAwake": false } ] } ] } ] })";

class TutorialText : public DirectorRoom {
  protected:
    std::string ExtraObjects() const override { return kPanel; }
    void SetUp() override {
        DirectorRoom::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a scene that may not be there.
        if (HasFatalFailure()) return;
        events->painelTutorial = Obj("/Canvas/Panel");
        StartRunning();
        text = Obj("/Canvas/Panel/Text")->GetComponent<engine::Text>();
        ASSERT_EQ(events->caixaTutorial.get(), text);  // found among the panel's children
    }
    bool Shown() { return events->painelTutorialActiveSelf(); }
    // The height tells the phase: -120 is hidden below the screen, 0 is fully slid in.
    engine::Vector2 PanelAt() {
        return Obj("/Canvas/Panel")->GetComponent<engine::RectTransform>()->anchoredPosition();
    }

    engine::Text* text = nullptr;
};

TEST_F(TutorialText, ATextSlidesInTypesOutStaysAndGoesAwayOncePerSavedGame) {
    const std::string full = game::LanguageManager::GetWord("txt_lunessa1");
    ASSERT_FALSE(full.empty());
    int called = 0;
    events->CallTutorial("txt_lunessa1", true, [&] { ++called; });
    EXPECT_EQ(called, 1);  // at once, while the panel slides in
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(game::AppPrefs::HasKey("txt_lunessa1"));
    h.Advance(1.05f);
    EXPECT_EQ(PanelAt(), (engine::Vector2{0, 0}));
    EXPECT_EQ(game::AppPrefs::GetInt("txt_lunessa1", 0), 1);  // stored when the slide ends

    // One more character every 0.03 s.
    h.Advance(0.3f);
    // In 0.3 s about ten characters are typed, so the text must have begun but not be complete.
    EXPECT_GT(text->text.size(), 0u);
    EXPECT_LT(text->text.size(), full.size());
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // typed part is a prefix of the full text.
    EXPECT_EQ(full.rfind(text->text, 0), 0u);
    ASSERT_TRUE(StepUntil([&] { return text->text == full; }, 10.0f));
    h.Advance(2.5f);
    EXPECT_TRUE(Shown());  // it stays 3 s
    ASSERT_TRUE(StepUntil([&] { return !Shown(); }, 3.0f));
    EXPECT_TRUE(events->endText);
    EXPECT_EQ(text->text, "");
    EXPECT_FLOAT_EQ(PanelAt().y, -120.0f);

    // The key is stored by now, so the call is skipped and the panel stays hidden.
    events->CallTutorial("txt_lunessa1", true);
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialText, ATextAskedForWhileAnotherShowsWaitsItsTurnAndAShownKeyIsSkipped) {
    events->CallTutorial("txt_game_tutorial_1", true);
    // Half a second is still within the slide-in, so the first key is not stored yet when it is
    // asked for again below.
    h.Advance(0.5f);
    events->CallTutorial("txt_game_tutorial_2", true);
    events->CallTutorial("txt_game_tutorial_1", true);  // waits too, then finds it stored
    const std::string first = game::LanguageManager::GetWord("txt_game_tutorial_1");
    ASSERT_TRUE(StepUntil([&] { return text->text == first; }, 8.0f));
    // The second follows as soon as the first has slid out.
    const std::string second = game::LanguageManager::GetWord("txt_game_tutorial_2");
    ASSERT_TRUE(StepUntil([&] { return text->text == second; }, 12.0f));
    ASSERT_TRUE(StepUntil([&] { return !Shown(); }, 6.0f));
    // Time for a repeated text to come up. The panel counts as shown from the start of its slide,
    // so a repeat would be seen here.
    h.Advance(2.0f);
    EXPECT_FALSE(Shown());  // the repeated first key showed nothing
}

TEST_F(TutorialText, TwoTapsSpeedTheTypingUpThenHideThePanelAtOnce) {
    events->CallTutorial("txt_lunessa1", true);
    // Past the slide-in, so the first tap falls in the typing and not in the slide.
    h.Advance(1.2f);
    events->SkipTutorial();
    EXPECT_TRUE(events->speedText);
    const size_t before = text->text.size();
    h.Advance(0.3f);
    // At the normal pace 0.3 s adds about ten characters, so more than fourteen can only come from
    // the faster typing.
    EXPECT_GT(text->text.size(), before + 14);  // a character a frame now, not every other
    events->SkipTutorial();
    // The second tap ends the running text at once, but the panel still needs about a second to
    // slide out.
    EXPECT_FALSE(events->showTutorial.running());
    h.Step(2);
    EXPECT_TRUE(Shown());  // sliding out
    h.Advance(1.1f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(events->endText);
}

TEST_F(TutorialText, AStayingTextIsDoneTheMomentItIsTypedAndWithoutPanelNothingShows) {
    events->CallTutorial("txt_lunessa1", false);
    const std::string full = game::LanguageManager::GetWord("txt_lunessa1");
    // With false there is no waiting time and no slide-out: `endText` comes with the last
    // character, and the panel is still there five seconds later.
    ASSERT_TRUE(StepUntil([&] { return events->endText; }, 10.0f));
    EXPECT_EQ(text->text, full);
    h.Advance(5.0f);
    EXPECT_TRUE(Shown());

    events->painelTutorial.reset();
    int called = 0;
    events->CallTutorial("txt_game_tutorial_2", true, [&] { ++called; });
    // The callback runs even without a panel, so whoever waits for it can go on. The key stays
    // unstored, as nothing was shown.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(game::AppPrefs::HasKey("txt_game_tutorial_2"));
}

TEST_F(TutorialText, OnlyTheFirstSwitchToTheSecondCharacterShowsHerText) {
    game::AppPrefs::SetInt(game::Events::kLunessaKey, 1);
    events->ChangeCharacter();
    EXPECT_TRUE(Shown());
    // Waits for the text as well as the switch, so that the next check cannot mistake the first
    // text for a new one.
    ASSERT_TRUE(StepUntil([&] { return !Shown() && !events->changeScene; }, 15.0f));
    events->ChangeCharacter();  // back to Orvik: no text
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(StepUntil([&] { return !events->changeScene; }, 4.0f));
    events->ChangeCharacter();  // to her again: shown before
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace directortest
