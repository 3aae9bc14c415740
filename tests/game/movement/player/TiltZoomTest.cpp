#include "engine/input/Input.h"
#include "game/core/AppPrefs.h"
#include "tests/game/movement/player/PlayerScene.h"

namespace playertest {
namespace {

using TiltZoom = PlayerRoom;

// Tilting the character zooms the camera out to the tilt input's zoom, and letting go zooms it
// back to 4, but only once the tutorial is complete.
TEST_F(TiltZoom, TheCameraZoomsOutForTheCharactersTiltOnlyAfterTheTutorial) {
    struct Case {
        int tutorialDone;
        float tilted;  // the camera size while tilted
    };
    const Case cases[] = {{0, 4.0f}, {1, 5.5f}};
    tilt->minRotation = -0.5f;
    tilt->maxRotation = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialDone);
        game::AppPrefs::SetInt("_tutorialCompleto_", c.tutorialDone);
        engine::InputFeed::Axis("Horizontal", 1.0f);
        h.Advance(3.0f);
        EXPECT_TRUE(tilt->zoomActivated);
        EXPECT_NEAR(cam->orthographicSize, c.tilted, 0.05f);
        engine::InputFeed::Axis("Horizontal", 0.0f);  // level again, as the keys read when let go
        h.Advance(3.0f);
        EXPECT_FALSE(tilt->zoomActivated);
        EXPECT_NEAR(cam->orthographicSize, 4.0f, 0.05f);
    }
}

}  // namespace
}  // namespace playertest
