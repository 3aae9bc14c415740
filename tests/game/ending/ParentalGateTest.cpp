/*
 * Checks that a store link opens only after the parental gate has been answered correctly. The
 * tests register a LinkAsker for the gate's two answers, show the gate, press its keypad buttons
 * and let time pass, because a right answer takes effect after a delay. The asker's counters and
 * the last opened address then show what came of it. The final test leaves the gate aside and
 * checks which links from scene content are accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/localization/LanguageManager.h"
#include "game/ui/AgeGatePopUp.h"
#include "game/ui/NativeAppStore.h"
#include "tests/support/DemoSceneTest.h"

namespace game {
namespace {

// Adds up the absolute differences of the four channels, so equal colours give 0.
float Distance(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) +
           std::fabs(a.a - b.a);
}

// What a more-games button does with the gate's answer.
struct LinkAsker {
    int opened = 0;
    int refused = 0;
    void OnYes() {
        // Counts only when the store call reports success, so opened shows both that the gate said
        // yes and that the link went through.
        if (NativeAppStore::OpenMoreGames()) ++opened;
    }
    void OnNo() { ++refused; }
};

class ParentalGateTest : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        h.Step();
        gate = Obj("/EndGameCanvas/AgeGate")->GetComponent<AgeGatePopUp>();
        ASSERT_NE(gate, nullptr);
    }
    // The listeners are registered before the gate appears. An answer removes them, so a further
    // round needs another call of Open.
    void Open() {
        AgeGatePopUp::ageGatePositive.Add(asker, &LinkAsker::OnYes);
        AgeGatePopUp::ageGateNegative.Add(asker, &LinkAsker::OnNo);
        gate->gameObject().SetActive(true);
    }
    // Taps a digit on the gate's keypad.
    void Tap(char digit) {
        const std::string key =
            std::string("/EndGameCanvas/AgeGate/Conteudo/Teclado/Tecla_") + digit;
        Obj(key.c_str())->GetComponent<engine::Button>()->Press();
        h.Step();
    }
    void TapAll(const std::string& digits) {
        for (char d : digits) Tap(d);
    }
    std::string Typed() const { return gate->inputText->text; }
    bool ContentShown() { return Obj("/EndGameCanvas/AgeGate/Conteudo")->activeSelf(); }

    AgeGatePopUp* gate = nullptr;
    LinkAsker asker;
    static constexpr const char* kMoreGames = "https://orvik.example.org/more-games";
};

TEST_F(ParentalGateTest, AStoreLinkIsRefusedWithoutTheGateAndOpensAfterTheRightDigits) {
    // Without an answered gate both store calls fail and no address is recorded, which is the
    // starting point for the checks after the right digits.
    EXPECT_FALSE(NativeAppStore::OpenMoreGames());
    EXPECT_FALSE(NativeAppStore::OpenAppInStore());
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "");

    Open();
    ASSERT_EQ(gate->rightAnswer.size(), 3u);
    TapAll(gate->rightAnswer);
    EXPECT_EQ(gate->lerpColor, gate->rightColor);
    h.Advance(1.2f);
    EXPECT_FALSE(ContentShown());  // the loading indicator instead
    EXPECT_TRUE(Obj("/EndGameCanvas/AgeGate/Carregando")->activeSelf());
    EXPECT_EQ(asker.opened, 0);
    // The answer takes effect between 1.2 and 2.2 seconds after the last digit; until then the
    // loading indicator is up and nothing has opened.
    h.Advance(1.0f);
    EXPECT_EQ(asker.opened, 1);
    EXPECT_EQ(engine::Application::lastOpenedUrl(), kMoreGames);
    // The listeners went with the answer: the next press registers them afresh.
    EXPECT_TRUE(AgeGatePopUp::ageGatePositive.Empty());
    EXPECT_TRUE(AgeGatePopUp::ageGateNegative.Empty());
    // One right answer pays for one opening: a second call without a new round at the gate is
    // refused.
    EXPECT_FALSE(NativeAppStore::OpenMoreGames());  // and the permission with them
    EXPECT_EQ(asker.refused, 0);
}

TEST_F(ParentalGateTest, AWrongAnswerFlashesClearsAndKeepsTheQuestion) {
    Open();
    const std::string answer = gate->rightAnswer;
    // Changes the first digit to one that is certain to differ: 4 becomes 5, and 9 wraps to 0 so
    // that it stays a single digit. An answer of 483 is thus typed as 583.
    const char wrong = answer[0] == '9' ? '0' : static_cast<char>(answer[0] + 1);
    TapAll(std::string(1, wrong) + answer.substr(1));
    // The field shows the digits with two spaces between them, so 583 reads "5  8  3".
    EXPECT_EQ(Typed(), std::string(1, wrong) + "  " + answer[1] + "  " + answer[2]);
    EXPECT_EQ(gate->lerpColor, gate->wrongColor);
    EXPECT_GT(Distance(gate->inputText->color, gate->defaultColor), 0.1f);
    h.Advance(0.6f);
    EXPECT_EQ(Typed(), "");
    EXPECT_LT(Distance(gate->inputText->color, gate->defaultColor), 1e-4f)
        << "back at rest in half a second";
    EXPECT_EQ(gate->rightAnswer, answer);

    // A digit typed during the flash starts a new attempt with that digit.
    TapAll(std::string(1, wrong) + answer.substr(1));
    Tap(answer[0]);
    // The new digit replaces the wrong attempt instead of being added to it, and the pending clear
    // is dropped so that it cannot wipe this digit later.
    EXPECT_EQ(Typed(), std::string(1, answer[0]));
    EXPECT_FALSE(gate->toClear);
    // The two remaining digits complete the right answer, and 2.2 seconds cover the delay before
    // the link opens.
    TapAll(answer.substr(1));
    h.Advance(2.2f);
    EXPECT_EQ(asker.opened, 1);
}

TEST_F(ParentalGateTest, TheQuestionNamesItsDigitsInTheChosenLanguage) {
    const struct {
        const char* language;
        const char* words[10];
    } cases[] = {
        {"en", {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"}},
        {"de", {"Null", "Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun"}},
    };
    for (const auto& c : cases) {
        LanguageManager::SetLanguage(std::string(c.language));
        gate->gameObject().SetActive(false);
        // Showing the gate again makes it write its question in the new language. The answer is
        // read only after that, since it may differ from the one before.
        gate->gameObject().SetActive(true);
        const std::string& a = gate->rightAnswer;
        // Each digit character minus '0' is the index of its word, so an answer of 407 is expected
        // in English as "Four, Zero, Seven."
        const std::string expected = std::string(c.words[a[0] - '0']) + ", " + c.words[a[1] - '0'] +
                                     ", " + c.words[a[2] - '0'] + ".";
        EXPECT_EQ(gate->problemText->text, expected) << c.language;
    }
}

TEST_F(ParentalGateTest, ClosingTellsTheRefusalAndOpensNothing) {
    Open();
    Tap(gate->rightAnswer[0]);
    Obj("/EndGameCanvas/AgeGate/Conteudo/Fechar")->GetComponent<engine::Button>()->Press();
    // The refusal arrives with the press itself, before the gate is switched off or any time
    // passes.
    EXPECT_EQ(asker.refused, 1);
    gate->gameObject().SetActive(false);
    // Longer than the 2.2 seconds a right answer needs, so a delayed opening would have shown by
    // now.
    h.Advance(2.5f);
    EXPECT_EQ(asker.opened, 0);
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "");
    EXPECT_TRUE(AgeGatePopUp::ageGatePositive.Empty());
}

TEST(StoreLinksFromContent, OnlyPlainWebAddressesAreKept) {
    const struct {
        const char* link;
        bool kept;
    } cases[] = {{"https://orvik.example.org/more-games", true},
                 {"javascript:alert(1)", false},
                 {"https://orvik.example.org/a b", false},
                 {"file:///etc/passwd", false},
                 {"https://orvik.example.org/;rm -rf ~", false}};
    for (const auto& c : cases) {
        // A new harness for each case keeps the errors logged for earlier links out of this count.
        engine::testing::TestHarness h;
        // The link is pasted into the JSON text as it stands, so a case must not contain a quote
        // or a backslash.
        const std::string scene = R"({ "objects": [ { "name": "Links", "components": [
            { "type": "NativeAppStoreLinks", "androidMoreGamesLink": ")" +
                                  std::string(c.link) + R"(" } ] } ] })";
        ASSERT_TRUE(h.LoadSceneText(scene));
        EXPECT_EQ(NativeAppStore::androidMoreGamesLink, c.kept ? c.link : "") << c.link;
        // A refused link logs exactly one error, a kept one none.
        EXPECT_EQ(h.log().count(engine::LogLevel::Error), c.kept ? 0u : 1u) << c.link;
    }
}

}  // namespace
}  // namespace game
