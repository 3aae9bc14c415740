#include <gtest/gtest.h>

#include "game/director/Events.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/Tips.h"
#include "game/movement/PlayerController.h"
#include "tests/support/DemoSceneTest.h"

namespace guidancetest {
namespace {

// The shipped barn yard: the roped hay bale's hint through the touch screen.
class YardTips : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
    }
};

TEST_F(YardTips, TwoTapsOnTheHayBaleShowTheSickleInOrviksBalloonWhichThenGoesAway) {
    Stand({-5.8f, -2.2f, 0});
    auto* balloon = gm->playerOrvik->GetComponent<game::PlayerController>()->balaoTip.get();
    ASSERT_NE(balloon, nullptr);
    const engine::Vector3 bale = Pos("/Medieval/Cadeado_feno");
    h.TapWorld(bale);
    h.Step(2);
    EXPECT_FALSE(balloon->enabled());
    h.TapWorld(bale);
    h.Step(2);
    ASSERT_TRUE(balloon->enabled());
    h.Advance(0.6f);
    EXPECT_EQ(balloon->childSprite->sprite,
              Obj("/Medieval/Cadeado_feno")->GetComponent<game::Tips>()->imagemDica);
    EXPECT_GT(balloon->childSprite->color.a, 0.9f);
    EXPECT_TRUE(gm->events->changeScene) << "Orvik stays still while he thinks";
    h.Advance(3.0f);
    EXPECT_FALSE(balloon->enabled());
    EXPECT_FALSE(gm->events->changeScene);
}

// The picnic table on the meadow path hints at the giant fruit, but only once Orvik's path to
// it is short: from afar, taps on it show nothing.
TEST_F(YardTips, ThePicnicTableHintsAtTheGiantFruitOnlyFromCloseBy) {
    auto* balloon = gm->playerOrvik->GetComponent<game::PlayerController>()->balaoTip.get();
    ASSERT_NE(balloon, nullptr);
    const engine::Vector3 table = Pos("/Medieval/Cadeado_mesa");
    auto* tips = Obj("/Medieval/Cadeado_mesa")->GetComponent<game::Tips>();
    const struct {
        engine::Vector3 stand;
        bool shown;
    } cases[] = {{{12.0f, -2.6f, 0}, false}, {{16.8f, -1.9f, 0}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stand.x);
        Stand(c.stand);
        h.TapWorld(table);
        h.Step(2);
        h.TapWorld(table);
        h.Step(2);
        EXPECT_EQ(balloon->enabled(), c.shown);
        if (c.shown) {
            EXPECT_EQ(balloon->img, tips->imagemDica);
        }
        h.Advance(4.0f);
    }
}

}  // namespace
}  // namespace guidancetest
