/*
 * Renders a small scene off screen with the debug overlay off, on and off again, and judges it by
 * reading pixels. The fixture loads the scene, scans the navigation grid and opens a 200 x 200
 * renderer; the test then compares colours at points worked out from world positions. The overlay
 * switch is static, so the test has to leave it off as it found it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/DebugOverlay.h"
#include "engine/base/Application.h"
#include "engine/nav/PathfindingService.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/testing/TestHarness.h"

using engine::sdl::PixelImage;

namespace {

// 200 x 200 pixels, 20 per unit, a dark grey background. A solid box on the grid's obstacle
// layer from (-3, -1) to (-1, 1), a trigger box from (1, -1) to (3, 1), and a grid over it all.
const char* kOverlayScene = R"({
  "settings": { "navigation": { "centre": [0, 0], "width": 16, "depth": 16, "nodeSize": 0.5,
                                "obstacleLayerMask": 1024 } },
  "objects": [
  { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographicSize": 5, "backgroundColor": "#202020" } ] },
  { "name": "Wall", "layer": 10, "position": [-2, 0, 0],
    "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] },
  { "name": "Door", "position": [2, 0, 0],
    "components": [ { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true } ] } ] })";

struct OverlayRgb {
    int r, g, b;
};

OverlayRgb OverlayAt(const PixelImage& img, int x, int yFromTop) {
    uint8_t p[4];
    img.at(x, yFromTop, p);
    return {p[0], p[1], p[2]};
}

// Whether a pixel near (x, y) is close to `want` (lines are thin and may fall between pixels).
bool OverlayNearColour(const PixelImage& img, int x, int y, OverlayRgb want) {
    // Searches a 5 x 5 block and accepts the first pixel whose channels are each less than 40
    // away, so callers must stay at least 2 pixels from the image's border.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const OverlayRgb got = OverlayAt(img, x + dx, y + dy);
            if (std::abs(got.r - want.r) < 40 && std::abs(got.g - want.g) < 40 &&
                std::abs(got.b - want.b) < 40)
                return true;
        }
    }
    return false;
}

class DebugOverlayRender : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneText(kOverlayScene));
        // Needs the loaded scene: the mask 1024 is 1 << 10, which picks out the wall's layer 10.
        h.scene().system<engine::PathfindingService>().Scan();
        engine::Application::setScreenSize(200, 200);
        std::string error;
        ASSERT_TRUE(out.Open(200, 200, error)) << error;
    }
    // Returns the image by value, so a picture taken earlier stays unchanged while later frames
    // are drawn.
    PixelImage Frame() {
        out.Render(h.scene());
        return out.pixels();
    }

    engine::testing::TestHarness h;
    engine::sdl::OffscreenRenderer out;
};

const OverlayRgb kOverlayBackground{32, 32, 32};

TEST_F(DebugOverlayRender, IsOffByDefaultAndShowsCollidersTriggersBlockedCellsAndTheFrameTime) {
    EXPECT_FALSE(engine::DebugOverlay::enabled());
    const PixelImage plain = Frame();
    for (auto [x, y] : {std::pair{40, 100}, {120, 100}, {50, 100}, {20, 10}})
        EXPECT_TRUE(OverlayNearColour(plain, x, y, kOverlayBackground)) << x << "," << y;

    engine::DebugOverlay::Toggle();
    engine::DebugOverlay::SetFrameMilliseconds(4.2f);
    const PixelImage shown = Frame();
    // World x maps to 100 + 20 * x, so the wall's left edge at -3 lies at pixel 40 and the door's
    // left edge at 1 lies at pixel 120.
    EXPECT_TRUE(OverlayNearColour(shown, 40, 100, {51, 230, 255})) << "the wall's outline";
    EXPECT_TRUE(OverlayNearColour(shown, 120, 100, {255, 77, 230})) << "the trigger's outline";
    // Pixel 50 is world x -2.5, half a unit inside the wall, so the outline does not colour it.
    const OverlayRgb blocked = OverlayAt(shown, 50, 100);
    EXPECT_GT(blocked.r, blocked.g + 30) << "the grid cells under the wall are marked blocked";
    EXPECT_TRUE(OverlayNearColour(shown, 170, 60, kOverlayBackground)) << "open cells stay clear";
    const OverlayRgb corner = OverlayAt(shown, 170, 14);
    EXPECT_LT(corner.r, 32) << "the frame time sits on a dark strip at the top left";
    bool labelInk = false;
    // Looks for one bright pixel in the label's area, without depending on the exact shape of the
    // glyphs.
    for (int y = 8; y < 34 && !labelInk; ++y)
        for (int x = 10; x < 120 && !labelInk; ++x) labelInk = OverlayAt(shown, x, y).r > 200;
    EXPECT_TRUE(labelInk) << "the frame time's text";

    engine::DebugOverlay::Toggle();
    const PixelImage again = Frame();
    // Compares every byte, so the overlay may leave nothing behind once it is off.
    EXPECT_EQ(again.rgba, plain.rgba);
}

}  // namespace
