/*
 * Drops the player into one small trigger area at a time and checks what each kind changes: camera
 * bounds and zoom, doors, footstep clips, focus points, climbing or the switch button. The areas
 * come from a JSON fragment that is added to the room of the base fixture, and two GameMaster
 * references are wired once the scene exists. A test teleports a character with Place, which runs
 * a few frames so that enter and leave events arrive, then reads the shared camera rig, tilt
 * input, director and log. Leaving an area is tested the same way, by placing the character at the
 * origin.
 */
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "game/guidance/TutorialGame.h"
#include "game/movement/FocusPoint.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/AudioPassosTrigger.h"
#include "tests/game/movement/player/PlayerScene.h"

namespace playertest {
namespace {

using engine::Vector3;

// Small areas around the room, one per kind, each 1 x 1 and far enough apart.
const char* kAreas = R"(,
    { "name": "Area_Camera", "tag": "changeScene", "layer": 9, "position": [-8, 4, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "InfosTrigger", "minCameraPos": [-3, -1, 0], "maxCameraPos": [3, 1, 0],
                        "cameraZoom": 5 } ] },
    { "name": "Area_Boss", "tag": "changeScene", "layer": 9, "position": [-8, 2, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "InfosTrigger", "minCameraPos": [1, 1, 0], "maxCameraPos": [2, 2, 0] },
                      { "type": "BossMedievalTrigger" } ] },
    { "name": "Door", "tag": "changeScene", "layer": 9, "position": [-8, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "InfosTrigger", "changeScene": true, "actveTrigger": "/DoorBack",
                        "newPosition": "/Door" } ] },
    { "name": "DoorBack", "tag": "changeScene", "layer": 9, "position": [-5, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true, "enabled": false },
                      { "type": "InfosTrigger", "changeScene": true, "actveTrigger": "/Door",
                        "newPosition": "/DoorBack" } ] },
    { "name": "Steps_Wood", "tag": "changePassos", "layer": 9, "position": [-8, -2, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "AudioPassosTrigger", "passosAudio": [ "audio/player/step_wood_0",
                                                                       "audio/player/step_wood_1" ] } ] },
    { "name": "Focus_Plain", "tag": "focusPoints", "layer": 9, "position": [-8, -4, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "FocusPoint", "focusPos": [-9, -3, 0], "time_": 2 } ] },
    { "name": "Focus_Tilt", "tag": "focusPoints", "layer": 9, "position": [8, -4, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "InputAccelerometer", "minRotation": -0.3, "maxRotation": 0.3 },
                      { "type": "FocusPoint", "focusPos": [9, -3, 0], "zoom": 6, "repeat": true } ] },
    { "name": "Tutorial_Exit", "tag": "tutorialMedieval", "layer": 9, "position": [8, 4, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true } ] },
    { "name": "Climb", "tag": "climber", "layer": 9, "position": [8, 2, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "ClimberTrigger", "destinationPos": "/Climb_Top" } ] },
    { "name": "Climb_Top", "position": [8, 4, 0] },
    { "name": "Only_Lunessa", "tag": "lunessaOnly", "layer": 9, "position": [8, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true } ] },
    { "name": "Switch", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
    { "name": "Tutorials", "components": [ { "type": "TutorialGame" } ] })";

// The fragment in kAreas opens with a comma because it continues an object list that already has
// entries. Names are looked up as root paths such as "/Door", so each must stay unique in the
// whole room.
class TriggerAreas : public PlayerRoom {
  protected:
    std::string ExtraObjects() const override { return kAreas; }
    // The base SetUp has to run first: "/Switch" and "/Tutorials" can be found only once the scene
    // holding the extra objects is loaded.
    void SetUp() override {
        PlayerRoom::SetUp();
        gm->changeCharacter = h.scene().Find("/Switch")->GetComponent<engine::Button>();
        gm->tutorialGame = h.scene().Find("/Tutorials")->GetComponent<game::TutorialGame>();
    }

    // Puts the active character (and the walk target) at `p`; the next physics steps report
    // the areas it leaves and enters.
    void Place(Vector3 p, engine::SceneObject* who = nullptr) {
        // Without an explicit character this moves Orvik, even when Lunessa is the active one, so
        // a test that switches characters must pass hers.
        if (!who) who = orvik;
        h.scene().Find("/WalkTarget")->transform().setPosition(p);
        who->GetComponent<game::AILerp_Modify>()->Teleport(p, true);
        h.Step(3);
    }
    // Counts matching entries over the whole log, not just those since the last action. An entry
    // that contains the fragment twice still counts once.
    size_t Logged(const std::string& fragment) {
        size_t n = 0;
        for (auto& e : h.log().entries())
            if (e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // The collider's enabled flag is how the tests read whether an area is armed.
    engine::BoxCollider2D* Box(const char* name) {
        return h.scene().Find(name)->GetComponent<engine::BoxCollider2D>();
    }
};

// The expected bounds and the zoom of 5 are the values given to Area_Camera's InfosTrigger in the
// scene text.
TEST_F(TriggerAreas, ACameraAreaSetsTheBoundsAndZooms) {
    Place({-8, 4, 0});
    EXPECT_EQ(rig->minCameraPos, (Vector3{-3, -1, 0}));
    EXPECT_EQ(rig->maxCameraPos, (Vector3{3, 1, 0}));
    EXPECT_EQ(
        h.scene().Find("/Orvik")->GetComponent<game::ColliderTriggerPlayer>()->goCollided.get(),
        h.scene().Find("/Area_Camera"));
    // The zoom is a coroutine, so it is still under way after the three frames of Place; the size
    // is compared only after 2 s more.
    ASSERT_TRUE(rig->zoomCoroutine.running());
    h.Advance(2.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f);
    EXPECT_TRUE(Box("/Area_Camera")->enabled());  // camera areas stay armed
}

// The corner is the area's minCameraPos, (1, 1, 0), which ends up as the focus position. The log
// count of exactly one also shows that staying inside for three frames does not start the fight
// again.
TEST_F(TriggerAreas, TheBossAreaFocusesOnItsCornerAndStartsTheFightInsteadOfZooming) {
    Place({-8, 2, 0});
    EXPECT_EQ(rig->maxCameraPos, (Vector3{2, 2, 0}));
    EXPECT_EQ(rig->focusPos, (Vector3{1, 1, 0}));
    EXPECT_EQ(Logged("BossMedievalTrigger.AtivaBoss"), 1u);
    EXPECT_FALSE(rig->zoomCoroutine.running());
}

// The two doors name each other in actveTrigger, and DoorBack starts with its collider off.
// Entering one door disables its own collider at once; the partner's is enabled only on arrival,
// so the pair is never armed together in this sequence.
TEST_F(TriggerAreas, ADoorSwitchesItselfOffAndTheOtherSideIsReArmedOnArrival) {
    // Each door's arrival point is the door itself, so the walk there ends at once.
    game::Events* events = gm->events.get();
    Place({-8, 0, 0});
    EXPECT_FALSE(Box("/Door")->enabled());
    EXPECT_TRUE(events->changeScene);  // the director took the scene change
    // The camera rig is switched off while the scene change is in progress.
    EXPECT_FALSE(rig->enabled());
    h.Step(3);  // standing at the end of the path
    EXPECT_TRUE(Box("/DoorBack")->enabled());
    events->CanMovePlayer(true);  // as the fade-in at the end of the change would
    // back through the other side: that one goes off and this one comes back
    Place({-5, 0, 0});
    // The same exchange in reverse: DoorBack could be entered only because the first arrival had
    // armed it, and Door comes back after the next arrival.
    EXPECT_FALSE(Box("/DoorBack")->enabled());
    EXPECT_TRUE(events->changeScene);
    h.Step(3);
    EXPECT_TRUE(Box("/Door")->enabled());
}

// Orvik takes over the clips of the area, while Lunessa walks into the same area and keeps her
// own.
TEST_F(TriggerAreas, AFootstepAreaChangesOnlyTheMainCharactersSteps) {
    auto wood =
        h.scene().Find("/Steps_Wood")->GetComponent<game::AudioPassosTrigger>()->passosAudio;
    Place({-8, -2, 0});
    EXPECT_EQ(audio->passoClips, wood);

    Place({0, 0, 0});
    gm->playerOrvik->SetActive(false);
    gm->playerLunessa->SetActive(true);
    gm->activatedPlayer = gm->playerLunessa;
    // One frame runs after the swap before her clips are read, so the comparison starts from her
    // state once she is active.
    h.Step();
    auto* hers = gm->playerLunessa->GetComponent<game::PlayerAudioScript>();
    const auto before = hers->passoClips;
    Place({-8, -2, 0}, gm->playerLunessa.get());
    EXPECT_EQ(hers->passoClips, before);
    // Guards the check above: had she held the wood clips from the start, an unchanged list would
    // prove nothing.
    EXPECT_NE(hers->passoClips, wood);
}

// Covers both ways out of a focus point. With the camera already at 4 no zoom starts; with any
// other size the camera returns to 4. The tilt input's zoom ends at 5.5 either way.
TEST_F(TriggerAreas, LeavingAFocusPointZoomsBackToFourUnlessTheCameraIsAtFour) {
    cam->orthographicSize = 4.0f;
    Place({-8, -4, 0});
    EXPECT_TRUE(gm->events->lockFocus);  // the director's focus with release
    EXPECT_TRUE(rig->focusing);
    Place({0, 0, 0});
    EXPECT_FALSE(gm->events->lockFocus);  // and its release
    EXPECT_FALSE(rig->focusing);
    EXPECT_FALSE(rig->zoomCoroutine.running());
    EXPECT_FLOAT_EQ(tilt->zoom, 5.5f);

    Place({-8, -4, 0});
    // Both values are changed while he is inside, so leaving has something to restore: the camera
    // goes from 5 to 4 through the coroutine, and the tilt zoom from 7 to 5.5 without waiting for
    // it.
    cam->orthographicSize = 5.0f;
    tilt->zoom = 7.0f;
    Place({0, 0, 0});
    EXPECT_FLOAT_EQ(tilt->zoom, 5.5f);
    ASSERT_TRUE(rig->zoomCoroutine.running());
    h.Advance(1.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.0f);
}

// The point's own range is -0.3 to 0.3, so an axis of 0.5 starts the focus and 0.1 releases it.
// Merely entering arms the watch.
TEST_F(TriggerAreas, ATiltFocusPointWatchesTheTiltWhileTheCharacterIsInside) {
    auto* tiltPoint = h.scene().Find("/Focus_Tilt")->GetComponent<game::InputAccelerometer>();
    ASSERT_NE(tiltPoint, nullptr);  // it reads the tilt the focus point watches
    auto* focus = h.scene().Find("/Focus_Tilt")->GetComponent<game::FocusPoint>();
    Place({8, -4, 0});
    EXPECT_TRUE(focus->gmActivated);
    EXPECT_FLOAT_EQ(tilt->zoom, 6.0f);  // the character's tilt input takes the point's zoom
    // The scene gives this position a z of 0; by the time the character is inside it has become
    // -10.
    EXPECT_EQ(focus->focusPos.z, -10.0f);

    engine::InputFeed::Axis("Horizontal", 0.5f);  // beyond the range: one focus
    h.Step(10);
    EXPECT_TRUE(focus->returnActive());
    EXPECT_TRUE(rig->focusing);
    EXPECT_TRUE(gm->events->lockFocus);
    engine::InputFeed::Axis("Horizontal", 0.1f);  // back inside: one release
    h.Step(10);
    EXPECT_FALSE(focus->returnActive());
    EXPECT_FALSE(rig->focusing);

    Place({0, 0, 0});  // leaving: the director's release, then the watch stops
    EXPECT_FALSE(focus->gmActivated);
    // A tilt of -0.9 is far outside the range and would start a focus if the point were still
    // watching.
    engine::InputFeed::Axis("Horizontal", -0.9f);
    h.Step(10);
    EXPECT_FALSE(rig->focusing);
}

// StartFocus is called directly, so no character has to be inside the area.
TEST_F(TriggerAreas, APlainFocusPointFocusesOnceUnlessItRepeats) {
    auto* focus = h.scene().Find("/Focus_Plain")->GetComponent<game::FocusPoint>();
    // Each focus holds the camera for the point's 2 s; a second one waits for the first.
    focus->StartFocus();
    focus->StartFocus();
    EXPECT_TRUE(rig->focusing);
    EXPECT_TRUE(focus->returnActive());
    h.Advance(2.1f);
    EXPECT_FALSE(rig->focusing);  // only one ran

    focus->repeat = true;
    // With repeat on, the second call waits instead of being dropped. The first focus ends at 2 s
    // and the second at about 4 s, so the camera is still held at 2.1 s and free at 4.2 s.
    focus->StartFocus();
    focus->StartFocus();
    h.Advance(2.1f);
    EXPECT_TRUE(rig->focusing);  // the repeated one took over
    h.Advance(2.1f);
    EXPECT_FALSE(rig->focusing);
}

TEST_F(TriggerAreas, TheTutorialExitAdvancesTheRoomsAndGoesAway) {
    Place({8, 4, 0});
    // The lookup passes true because the object is inactive by now.
    EXPECT_FALSE(h.scene().Find("/Tutorial_Exit", true)->activeSelf());
    EXPECT_EQ(Logged("TutorialGame.ChangeTutorialRoom"), 1u);
}

TEST_F(TriggerAreas, AClimbingSpotSetsClimbWhileInside) {
    Place({8, 2, 0});
    EXPECT_TRUE(anim->GetBool("climb"));
    // Entered at its centre, the spot keeps its side (from below) and aims him above it.
    const Vector3 landing{8, 3.25f, 0};
    // The landing is 1.25 above the spot's centre at y = 2. Climb_Top started at y = 4, so the
    // trigger has moved it down.
    EXPECT_LT(Vector3::Distance(h.scene().Find("/Climb_Top")->transform().position(), landing),
              1e-5f);
    // Place had put the walk target at the centre of the spot, so finding it at the landing shows
    // that the trigger redirected the walk.
    EXPECT_LT(Vector3::Distance(h.scene().Find("/WalkTarget")->transform().position(), landing),
              1e-5f);
    Place({0, 0, 0});
    EXPECT_FALSE(anim->GetBool("climb"));
}

// Orvik is the one who enters here. The button is enabled beforehand so that its disabled state
// can only come from the area, and leaving gives it back.
TEST_F(TriggerAreas, TheSecondCharactersOnlyAreaHoldsTheSwitchButton) {
    gm->changeCharacter->SetEnabled(true);
    Place({8, 0, 0});
    EXPECT_FALSE(gm->changeCharacter->enabled());
    Place({0, 0, 0});
    EXPECT_TRUE(gm->changeCharacter->enabled());
}

}  // namespace
}  // namespace playertest
