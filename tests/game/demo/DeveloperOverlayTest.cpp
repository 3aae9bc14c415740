/*
 * Checks the overlay through the draw list built from the live scene, counting flat-coloured
 * pictures by colour instead of comparing rendered pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/DebugOverlay.h"
#include "engine/app/FrameDrawBuilder.h"
#include "engine/render/DrawList.h"
#include "game/movement/AILerp_Modify.h"
#include "tests/support/DemoSceneTest.h"

namespace {

using engine::Vector3;

// The overlay over the shipped game: what the game adds to it (the walking character's path and
// the camera's area) is drawn only while it is on.
class DeveloperOverlay : public testsupport::DemoSceneTest {
  protected:
    // Builds a fresh list on each call, so a toggle shows in the next count without stepping the
    // game. Pictures with a sprite are skipped, whatever their tint.
    size_t Count(const std::function<bool(const engine::Color&)>& colour) {
        engine::DrawList list;
        engine::FrameDrawBuilder::Build(h.scene(), list);
        size_t n = 0;
        for (const auto& c : list.commands)
            if (c.kind == engine::DrawKind::Picture && !c.sprite && colour(c.color)) ++n;
        return n;
    }
    static bool PathGreen(const engine::Color& c) { return c.g > 0.9f && c.r < 0.5f && c.b < 0.5f; }
    // Green must lie between 0.7 and 0.95: (1, 0.8, 0.1) counts, pure yellow (1, 1, 0) does not.
    static bool AreaYellow(const engine::Color& c) {
        return c.r > 0.9f && c.g > 0.7f && c.g < 0.95f && c.b < 0.3f;
    }
};

TEST_F(DeveloperOverlay, ShowsTheWalkingPathAndTheCameraAreaOnlyWhileOn) {
    h.Step(3);
    WaitForTransition();
    h.Advance(1.0f);
    h.TapWorld({-4.0f, -3.0f, 0});
    h.Step(5);
    // Without a path, the zero green count below would prove nothing.
    ASSERT_TRUE(gm->playerOrvik->GetComponent<game::AILerp_Modify>()->path);

    EXPECT_FALSE(engine::DebugOverlay::enabled());
    EXPECT_EQ(Count(PathGreen), 0u);
    EXPECT_EQ(Count(AreaYellow), 0u);

    engine::DebugOverlay::SetEnabled(true);
    EXPECT_GT(Count(PathGreen), 0u);
    EXPECT_GE(Count(AreaYellow), 8u) << "the camera centre's box and the room it shows";
    // The counts above use EXPECT, so even a failed one still reaches this switch-off.
    engine::DebugOverlay::SetEnabled(false);
    EXPECT_EQ(Count(PathGreen), 0u);
}

}  // namespace
