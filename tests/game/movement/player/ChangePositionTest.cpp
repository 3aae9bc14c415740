/*
 * Checks that enabling a disabled ChangePosition moves Orvik, the walk target and the follower's
 * destination to the spawn object within the call, after which the component is off again. A
 * further second of simulated time then shows that he stays there.
 */
#include "game/movement/ChangePosition.h"
#include "tests/game/movement/player/PlayerScene.h"

namespace playertest {
namespace {

using engine::Vector3;

class Placement : public PlayerRoom {
  protected:
    // The text is pasted straight after the last object of the room's list, so it has to begin
    // with a comma.
    std::string ExtraObjects() const override {
        return R"(,
    { "name": "Spawn", "position": [6, -3, 0] },
    { "name": "Placer", "components": [ { "type": "ChangePosition", "spawnStart": "/Spawn",
                                          "enabled": false } ] })";
    }
};

TEST_F(Placement, EnablingPutsTheCharacterAndTheWalkTargetThereOnce) {
    auto* placer = h.scene().Find("/Placer")->GetComponent<game::ChangePosition>();
    EXPECT_EQ(placer->player.get(), orvik);
    placer->SetEnabled(true);
    EXPECT_FALSE(placer->enabled());
    EXPECT_EQ(orvik->transform().position(), (Vector3{6, -3, 0}));
    EXPECT_EQ(h.scene().Find("/WalkTarget")->transform().position(), (Vector3{6, -3, 0}));
    EXPECT_EQ(follower->destination(), (Vector3{6, -3, 0}));
    EXPECT_TRUE(follower->enabled());

    // the follower starts from there and stays (within the grid's end-point nudge): nothing pulls
    // him back to the old spot
    h.Advance(1.0f);
    EXPECT_NEAR(orvik->transform().position().x, 6.0f, 0.01f);
    EXPECT_NEAR(orvik->transform().position().y, -3.0f, 0.01f);
    EXPECT_FALSE(anim->GetBool("moving"));
}

}  // namespace
}  // namespace playertest
