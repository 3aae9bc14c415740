/*
 * Tests of the ending's animations: the credits pages that wait and cross-fade, the thanks pages
 * that follow them, and the portraits that change their picture. CreditsScene writes a scene for
 * the wanted number of pages, Load reads it and finds the EndGameRefs component, and each test
 * starts one of that component's routines. The main measure is time: TimeToEnd steps frames until
 * `endRoutine` is set, and the total tells how many waits and fades were run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/EndGameRefs.h"

namespace game {
namespace {

// The credits block with `credits` name pages and the thanks block with `thanks` pages.
std::string CreditsScene(int credits, int thanks) {
    // Builds two pieces of JSON for n pages: the list of references and the objects they point to.
    // Only page 0 starts active and opaque.
    auto pages = [](const char* prefix, int n) {
        std::string list, objects;
        for (int i = 0; i < n; ++i) {
            const std::string name = prefix + std::to_string(i);
            list += std::string(i ? ", " : "") + "\"/Refs/" + name + "#CanvasGroup\"";
            // Each object begins with a comma, because the pieces are appended after the fixed
            // children; the list above needs one only from its second entry on.
            objects += std::string(", ") + R"({ "name": ")" + name + R"(", "active": )" +
                       (i ? "false" : "true") +
                       R"(, "components": [ { "type": "CanvasGroup", "alpha": )" + (i ? "0" : "1") +
                       " } ] }";
        }
        return std::make_pair(list, objects);
    };
    const auto [creditList, creditObjects] = pages("C", credits);
    const auto [thanksList, thanksObjects] = pages("T", thanks);
    return R"({ "objects": [ { "name": "Refs", "components": [ { "type": "EndGameRefs",
        "creditos": "/Refs/Creditos#CanvasGroup", "agradecimentos": "/Refs/Agradecimentos#CanvasGroup",
        "orvikImg0": "/Refs/O0#Image", "orvikImg1": "/Refs/O1#Image",
        "lunessaImg0": "/Refs/L0#Image", "lunessaImg1": "/Refs/L1#Image",
        "nomesCreditos": [)" +
           creditList + R"(], "nomesAgradecimentos": [)" + thanksList + R"(] } ],
      "children": [
        { "name": "Creditos", "components": [ { "type": "CanvasGroup", "alpha": 1 } ] },
        { "name": "Agradecimentos", "active": false, "components": [ { "type": "CanvasGroup", "alpha": 0 } ] },
        { "name": "O0", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "O1", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "CanvasGroup", "alpha": 0 } ] },
        { "name": "L0", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "L1", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "CanvasGroup", "alpha": 0 } ] })" +
           creditObjects + thanksObjects + "] } ] }";
}

class CreditsRollTest : public ::testing::Test {
  protected:
    void Load(int credits, int thanks) {
        ASSERT_TRUE(h.LoadSceneText(CreditsScene(credits, thanks)));
        h.Step();
        // Looked up after each load, since a test may load several scenes and a pointer into an
        // earlier one must not be used again.
        refs = h.scene().Find("/Refs", true)->GetComponent<EndGameRefs>();
    }
    // Seconds of game time until the running animation reports its end.
    float TimeToEnd() {
        float t = 0.0f;
        // Gives up after 7200 frames, two minutes at 60 frames a second, so a routine that does
        // not end fails the time check and does not hang the test.
        for (int i = 0; i < 60 * 120 && !refs->endRoutine; ++i) {
            h.Step();
            t += h.dt();
        }
        return t;
    }
    float Alpha(const char* name) {
        return h.scene()
            .Find(std::string("/Refs/") + name, true)
            ->GetComponent<engine::CanvasGroup>()
            ->alpha;
    }
    engine::testing::TestHarness h;
    EndGameRefs* refs = nullptr;
};

TEST_F(CreditsRollTest, TheRollWaitsOnEachPageAndCrossFadesToTheNext) {
    // The totals come to 10.5, 19.5 and 24 s. A block's last page has its 4 s but no page change
    // after it, so 3 pages make 2 changes.
    const struct {
        int credits, thanks;
        float
            seconds;  // 2 to begin, 4 + half a second per page change, 4 + a fade to the thanks, 4
    } cases[] = {{1, 1, 2 + 4 + 0.5f + 4},
                 {3, 1, 2 + 2 * 4.5f + 4 + 0.5f + 4},
                 {2, 3, 2 + 4.5f + 4 + 0.5f + 2 * 4.5f + 4}};
    for (const auto& c : cases) {
        Load(c.credits, c.thanks);
        refs->StartRoutine(refs->ShowCredits());
        // TimeToEnd needs the flag to be down at the start; otherwise it would return 0 at once.
        EXPECT_FALSE(refs->endRoutine);
        EXPECT_NEAR(TimeToEnd(), c.seconds, 0.1f) << c.credits << " + " << c.thanks;
        EXPECT_EQ(Alpha("Creditos"), 0.0f);
        EXPECT_EQ(Alpha("Agradecimentos"), 1.0f);
        const std::string last = "T" + std::to_string(c.thanks - 1);
        EXPECT_EQ(Alpha(last.c_str()), 1.0f);
        // With a single page there is no change to a next one, so nothing is expected of C0 there.
        if (c.credits > 1) {
            EXPECT_FALSE(h.scene().Find("/Refs/C0", true)->activeSelf());
        }
    }
}

TEST_F(CreditsRollTest, APageAlreadyShownIsNotFadedAgain) {
    Load(2, 1);
    // The next page is opaque before the roll begins, so its half-second fade is left out: 14.5 s
    // in all, where two credits pages and one thanks page would otherwise take 15 s.
    h.scene().Find("/Refs/C1", true)->GetComponent<engine::CanvasGroup>()->alpha = 1.0f;
    refs->StartRoutine(refs->ShowCredits());
    EXPECT_NEAR(TimeToEnd(), 2 + 4 + 4 + 0.5f + 4, 0.1f);
}

TEST_F(CreditsRollTest, ThePortraitsCrossFadeToTheirNextPictures) {
    Load(1, 1);
    auto next = engine::Sprite::Create(4, 4);
    refs->orvikImg1->sprite = next;
    refs->lunessaImg1->sprite = next;
    refs->StartRoutine(refs->ChangeAlphaImgs());
    // Half a second for both portraits together: they fade side by side, as one after the other
    // would take a full second.
    EXPECT_NEAR(TimeToEnd(), 0.5f, 0.05f);
    // The new picture ends up on the lower image and the upper one is transparent again, so the
    // pair is ready for another change.
    EXPECT_EQ(refs->orvikImg0->sprite, next);
    EXPECT_EQ(refs->lunessaImg0->sprite, next);
    EXPECT_EQ(Alpha("O1"), 0.0f);
    EXPECT_EQ(Alpha("L1"), 0.0f);
}

}  // namespace
}  // namespace game
