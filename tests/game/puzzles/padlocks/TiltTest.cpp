/*
 * Runs tilt-driven puzzle objects and tap-timed padlocks in small scenes and checks where they end
 * up after simulated time. A test hands a JSON fragment to Start, feeds it through the arrow axis,
 * the device tilt or a moved object, lets the harness run frames, and then reads transforms and
 * public component fields. The input feed is reached through static calls and outlives a single
 * test, so the tilt fixture sets it back to neutral at the end. The padlock tests also rely on the
 * order of steps: an item must be held and Orvik must stand close before a tap counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "game/puzzles/CadeadoClickerTime.h"
#include "game/puzzles/Cadeado_AcelerometerTrigger.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/puzzles/PassagemTrigger.h"
#include "tests/game/puzzles/padlocks/PadlockFixture.h"

namespace padlocktest {
namespace {

using engine::InputFeed;
using engine::Vector3;

// A tilt object beside the padlock room's row: `fields` go into its tilt input.
std::string TiltObject(const std::string& name, const std::string& fields, bool body) {
    // The fragment opens with a comma because it is appended to an object list that already has
    // entries. `fields` is pasted after a trailing comma, so it must hold at least one JSON member
    // and must not end with a comma itself.
    return R"(, { "name": ")" + name + R"(", "position": [0, -1, 0], "components": [
            { "type": "BoxCollider2D", "size": [0.8, 0.8] })" +
           (body ? R"(, { "type": "Rigidbody2D", "gravityScale": 0 })" : "") +
           R"(, { "type": "InputAccelerometer", "minRotation": -0.3, "maxRotation": 0.3, )" +
           fields + " } ] }";
}

class TiltInputTest : public PadlockTest {
  protected:
    // Axis value and device presence are static state, so a value left behind would steer the tilt
    // objects of the next test. They are reset before the base fixture takes its own part down.
    void TearDown() override {
        InputFeed::Axis("Horizontal", 0.0f);
        InputFeed::SetAccelerometerPresent(false);
        PadlockTest::TearDown();
    }
    // The angle comes back in the range 0 to 360, so a lean of -20 degrees reads as 340. Compare
    // through FromZero when the side does not matter.
    float Angle(const std::string& name) const {
        return Obj(name)->transform().localEulerAngles().z;
    }
    // Degrees from 0 the short way round.
    static float FromZero(float z) { return std::min(std::fabs(z), std::fabs(360.0f - z)); }
    // The axis goes back to 0 without running another frame. On return the object is therefore
    // still where the tilt left it, and the first step after that is the one that sees the dead
    // zone.
    void Hold(float axis, float seconds) {
        InputFeed::Axis("Horizontal", axis);
        h.Advance(seconds);
        InputFeed::Axis("Horizontal", 0.0f);
    }
};

TEST_F(TiltInputTest, ARotatingObjectStaysInsideItsLimitsAndDriftsBackToZero) {
    struct Case {
        const char* what;
        float axis;
        float held;  // the angle while the tilt is held
    };
    const Case cases[] = {
        {"tilted right it stops at the upper limit", 1.0f, 20.0f},
        {"tilted left it stops at the lower limit", -1.0f, 340.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without "canMove" the tilt turns the object instead of sliding it. The limit of -20 to
        // 20 is why the left case expects 360 - 20 = 340.
        Start(TiltObject("Balanco", R"("speed": 2, "limit": [-20, 20])", false));
        ASSERT_FALSE(HasFatalFailure());
        Hold(c.axis, 1.0f);
        EXPECT_NEAR(Angle("Balanco"), c.held, 0.01f);
        // Inside the dead zone it turns back by the short way and settles on 0, also from the
        // part of the range where it used to be pushed to its limit (10 .. 20 degrees).
        h.Advance(0.1f);
        // FromZero makes one bound serve both cases: 340 becomes min(340, 20) = 20, the same as
        // the right-hand limit. Falling below 20 shows that the object has left its limit within
        // 0.1 s.
        EXPECT_LT(FromZero(Angle("Balanco")), 20.0f);
        h.Advance(1.0f);
        EXPECT_NEAR(FromZero(Angle("Balanco")), 0.0f, 0.01f);
    }
}

TEST_F(TiltInputTest, TheDriftStepPointsBackToZeroFromEitherSide) {
    struct Case {
        float z;
        float step;
    };
    // The half turn decides the direction: up to and including 180 the step is negative, above it
    // the step is positive, so 345 climbs to 360 instead of unwinding through 180. From 359 on the
    // step is 0, which keeps the object from swinging around the zero point.
    const Case cases[] = {{0.0f, 0.0f},   {5.0f, -0.5f},  {15.0f, -0.5f}, {180.0f, -0.5f},
                          {181.0f, 0.5f}, {345.0f, 0.5f}, {359.0f, 0.0f}, {359.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_EQ(game::InputAccelerometer::DriftBack(c.z), c.step);
    }
    // Limits are signed while the result is in 0 to 360. -30 is held at -20 and returned as 340;
    // 350 counts as -10, lies inside the limits and comes back unchanged.
    EXPECT_EQ(game::InputAccelerometer::ClampAngle(-30.0f, -20.0f, 20.0f), 340.0f);
    EXPECT_EQ(game::InputAccelerometer::ClampAngle(30.0f, -20.0f, 20.0f), 20.0f);
    EXPECT_EQ(game::InputAccelerometer::ClampAngle(350.0f, -20.0f, 20.0f), 350.0f);
}

TEST_F(TiltInputTest, ASlidingObjectMovesOnlyTheWayItsLimitAllowsAndStopsInTheDeadZone) {
    struct Case {
        const char* what;
        float limitX;
        float axis;
        int direction;  // -1, 0 or 1: where it went
    };
    const Case cases[] = {
        {"positive only, tilted right", 1.0f, 1.0f, 1},
        {"positive only, tilted left", 1.0f, -1.0f, 0},
        {"negative only, tilted left", -1.0f, -1.0f, -1},
        {"both ways, tilted left", 0.0f, -1.0f, -1},
        {"inside the dead zone", 0.0f, 0.2f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With "canMove" the sign of the limit's x picks the permitted direction: 1 allows only
        // right, -1 only left, and 0 both. The body is needed here, since this mode is checked
        // through the movement of a Rigidbody2D.
        Start(TiltObject(
            "Caixote",
            R"("canMove": true, "speed": 8, "limit": [)" + std::to_string(c.limitX) + ", 0]",
            true));
        ASSERT_FALSE(HasFatalFailure());
        const Vector3 before = Pos("Caixote");
        Hold(c.axis, 0.5f);
        h.Step();  // the frame that reads the tilt back in the dead zone
        // Taken after the neutral frame, so that movement left over from the held tilt counts
        // towards `dx` and not against the stop check below.
        const Vector3 after = Pos("Caixote");
        EXPECT_FLOAT_EQ(after.y, before.y);  // the body only slides sideways
        const float dx = after.x - before.x;
        // Subtracting the two comparisons gives the sign with a tolerance: a dx of -2 gives 0 - 1
        // = -1, and a dx of 0.005 gives 0.
        EXPECT_EQ((dx > 0.01f) - (dx < -0.01f), c.direction) << dx;
        h.Advance(0.2f);
        EXPECT_NEAR(Pos("Caixote").x, after.x, 0.01f);  // back in the dead zone it stops
    }
}

TEST_F(TiltInputTest, TheDevicesAccelerometerTakesOverFromTheArrowKeys) {
    Start(TiltObject("Balanco", R"("speed": 2, "limit": [-20, 20])", false));
    auto* tilt = Obj("Balanco")->GetComponent<game::InputAccelerometer>();
    InputFeed::SetAccelerometerPresent(true);
    tilt->SetEnabled(false);  // the device is read when the input is enabled
    tilt->SetEnabled(true);
    // A device lying level has no sideways part, so the object must stay at 0 although the arrow
    // axis is fully to the right. If the axis still counted, the object would be on its way to 20.
    h.Tilt({0.0f, 0.0f, -1.0f});
    InputFeed::Axis("Horizontal", 1.0f);  // ignored now
    h.Advance(0.5f);
    EXPECT_NEAR(FromZero(Angle("Balanco")), 0.0f, 0.01f);
    InputFeed::Axis("Horizontal", 0.0f);
    // An x of -1 is beyond the minRotation of -0.3, so the object turns left to its lower limit,
    // 340.
    h.Tilt({-1.0f, 0.0f, -0.2f});
    h.Advance(0.5f);
    EXPECT_NEAR(Angle("Balanco"), 340.0f, 0.01f);
    EXPECT_FLOAT_EQ(tilt->tilt.x, -1.0f);
    // Switching the input off also clears the last reading, so no old tilt remains in the field.
    tilt->SetEnabled(false);
    EXPECT_FLOAT_EQ(tilt->tilt.x, 0.0f);
    // The fixture's own TearDown resets the axis and the presence flag but not this vector, so the
    // test levels the device itself.
    h.Tilt({0.0f, 0.0f, -1.0f});
}

TEST_F(PadlockTest, ATimedPadlockOpensOnATapFromCloseByForItsTimeOnly) {
    // The clicker starts disabled, and its shelf and clock are named relative to the padlock. The
    // clock object starts inactive, so its active state shows whether the countdown is running.
    Start(Padlock("Busto", -2, -2, R"("unlock": ["../Estante"], "blockAgain": true)",
                  R"(, { "type": "CadeadoClickerTime", "enabled": false, "timerMax": 3,
                         "timerClock": "../Relogio" })") +
          R"(, { "name": "Estante", "components": [ { "type": "PassagemTrigger" } ] },
             { "name": "Relogio", "active": false })");
    auto* clicker = Obj("Busto")->GetComponent<game::CadeadoClickerTime>();
    auto* shelf = Obj("Estante")->GetComponent<game::PassagemTrigger>();
    // A direct call runs the method even on a disabled component, so the refusal has to come from
    // the clicker's own checks.
    clicker->ClickedCadeadoTimer();  // nothing held yet
    EXPECT_FALSE(clicker->actv);
    PutOn("Item_Maca", "Busto");
    // The wait lets the padlock take the item, which switches the clicker on. Holding the item
    // alone must not open the shelf; that takes the tap.
    h.Advance(1.2f);
    ASSERT_TRUE(clicker->enabled());
    EXPECT_FALSE(shelf->actvated);

    clicker->ClickedCadeadoTimer();  // Orvik is 8 units away
    h.Step();
    EXPECT_FALSE(clicker->actv);
    EXPECT_FALSE(shelf->actvated);

    // The offset puts Orvik about 1.7 units away (1.5 across, 0.8 down), which is near enough for
    // the tap to count.
    StandAt(gm->playerOrvik.get(), Pos("Busto") + Vector3{1.5f, -0.8f, 0});
    clicker->ClickedCadeadoTimer();
    h.Step();
    EXPECT_TRUE(clicker->actv);
    EXPECT_TRUE(shelf->actvated);
    EXPECT_TRUE(Obj("Relogio")->activeSelf());
    h.Advance(1.5f);
    clicker->ClickedCadeadoTimer();  // a second tap while the clock runs does nothing
    h.Step();
    EXPECT_TRUE(shelf->actvated);
    EXPECT_GT(clicker->timer, 1.4f);

    // Together with the 1.5 s above this passes the 3 s limit. Had the second tap restarted the
    // clock, the shelf would still be open here.
    h.Advance(1.6f);
    EXPECT_FALSE(clicker->actv);
    EXPECT_FLOAT_EQ(clicker->timer, 0.0f);
    EXPECT_FALSE(Obj("Relogio")->activeSelf());
    EXPECT_FALSE(shelf->actvated);
}

TEST_F(PadlockTest, ATimedPadlockWithoutATimeLimitStaysOpen) {
    // A timerMax of 0 means no time limit, not an immediate end: the shelf is still open after 20
    // s.
    Start(Padlock("Busto", -2, -2, R"("unlock": ["../Estante"], "blockAgain": true)",
                  R"(, { "type": "CadeadoClickerTime", "enabled": false, "timerMax": 0 })") +
          R"(, { "name": "Estante", "components": [ { "type": "PassagemTrigger" } ] })");
    auto* clicker = Obj("Busto")->GetComponent<game::CadeadoClickerTime>();
    PutOn("Item_Maca", "Busto");
    h.Advance(1.2f);
    StandAt(gm->playerOrvik.get(), Pos("Busto") + Vector3{1.0f, -0.8f, 0});
    clicker->ClickedCadeadoTimer();
    h.Advance(20.0f);
    EXPECT_TRUE(clicker->actv);
    EXPECT_TRUE(Obj("Estante")->GetComponent<game::PassagemTrigger>()->actvated);
}

// A tilt plate at (-2, -2) with its key above it, a tilt ball that fits it and a tilted pointer.
std::string TiltPlate() {
    // Starts with a comma for the same reason as TiltObject. The ball fits because its "Especial"
    // type is in the plate's accepted list; the pointer carries no ChaveClass and works through
    // its tilt input instead.
    return R"(, { "name": "Placa", "tag": "cadeado", "position": [-2, -2, 0], "components": [
            { "type": "BoxCollider2D", "size": [1.2, 1.0], "isTrigger": true },
            { "type": "InputAccelerometer", "limit": [-10, 10], "minRotation": -0.3, "maxRotation": 0.3 },
            { "type": "Cadeado_AcelerometerTrigger", "typeAccepted": ["Especial"], "chave": "../Chave_Lua",
              "newPosChave": "../Pos_Chave" } ],
          "children": [ { "name": "Bloqueio_Placa" } ] },
        { "name": "Chave_Lua", "position": [-2, 0, 0] },
        { "name": "Pos_Chave", "position": [1, 0, 0] },
        { "name": "Bola", "position": [4, -3, 0], "components": [
            { "type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true },
            { "type": "ChaveClass", "typeObject": "Especial" },
            { "type": "InputAccelerometer", "limit": [-20, 20] } ] },
        { "name": "Ponteiro", "tag": "cadeado", "position": [4, -1, 0], "components": [
            { "type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true },
            { "type": "InputAccelerometer", "limit": [-25, 25] } ] })";
}

TEST_F(PadlockTest, AFittingTiltItemWidensTheTiltPlatesRangeWhileItLiesOnIt) {
    Start(TiltPlate());
    auto* plate = Obj("Placa")->GetComponent<game::InputAccelerometer>();
    Obj("Bola")->transform().setPosition(Pos("Placa"));
    h.Advance(2.0f);
    // Only the upper limit grows, from 10 to about 21, while the lower one stays at -10. Once the
    // ball is away it must fall back to 10.
    EXPECT_NEAR(plate->limit.y, 21.0f, 0.11f);
    EXPECT_EQ(plate->limit.x, -10.0f);
    Obj("Bola")->transform().setPosition({4, -3, 0});
    h.Advance(2.0f);
    EXPECT_NEAR(plate->limit.y, 10.0f, 0.11f);
}

TEST_F(PadlockTest, ATiltedPointerOnTheTiltPlateSlidesItsKeyOut) {
    Start(TiltPlate());
    auto* plate = Obj("Placa")->GetComponent<game::Cadeado_AcelerometerTrigger>();
    Obj("Ponteiro")->transform().setPosition(Pos("Placa"));
    h.Advance(0.5f);
    // Half a second is too short for the whole way from x = -2 to x = 1, so the check only asks
    // that the key has started to move.
    EXPECT_GT(Pos("Chave_Lua").x, -2.0f);
    Obj("Ponteiro")->transform().setPosition({4, -1, 0});  // it leaves: the key slides back
    h.Advance(2.5f);
    // The log texts are matched exactly, so rewording them in the trigger breaks this test.
    EXPECT_TRUE(h.log().containsExact("Desativa anim"));
    EXPECT_NEAR(Pos("Chave_Lua").x, -2.0f, 0.01f);
    Obj("Ponteiro")->transform().setPosition(Pos("Placa"));
    h.Advance(2.5f);
    EXPECT_TRUE(h.log().containsExact("Ativa anim"));
    EXPECT_NEAR(Pos("Chave_Lua").x, 1.0f, 0.01f);
    EXPECT_FALSE(plate->chave);  // released for good: leaving no longer pulls it back
    Obj("Ponteiro")->transform().setPosition({4, -1, 0});
    h.Advance(2.5f);
    EXPECT_NEAR(Pos("Chave_Lua").x, 1.0f, 0.01f);
}

}  // namespace
}  // namespace padlocktest
