/*
 * Drives the full game scene for tests. SetUp loads it, sets the tutorial preference and the
 * armour hint from the fixture's flags, and aims touches through the master's camera. The other
 * helpers build on that: gestures become touches with a frame stepped after each, waits step
 * frames until fades and world changes end, and the travel helpers move Orvik and the walk target
 * together.
 */
#include "tests/support/DemoSceneTest.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/AppPrefs.h"
#include "game/director/Events.h"
#include "game/guidance/TutorialMedievalMao.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"

namespace testsupport {

using engine::Vector3;

void DemoSceneTest::SetUp() {
    engine::Application::setScreenSize(1280, 720);
    ASSERT_TRUE(h.LoadScene("scenes/game.json"));
    // The preference is written before this fixture steps its first frame.
    if (startPastTutorial) game::AppPrefs::SetInt("_tutorialCompleto_", 1);
    if (!withArmourHint) {
        if (auto* hint = h.scene().FindObjectOfType<game::TutorialMedievalMao>(true))
            hint->SetEnabled(false);
    }
    gm = game::GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->cam);

    AimThrough(gm->cam.get());
}

engine::SceneObject* DemoSceneTest::Obj(const char* path) { return h.scene().Find(path, true); }

Vector3 DemoSceneTest::Pos(const char* path) { return Obj(path)->transform().position(); }

game::MoveObjectsUI* DemoSceneTest::Picture() const { return gm->evntClick->currentObjectUI.get(); }

void DemoSceneTest::PressAndSlide(Vector3 from, Vector3 to, int frames) {
    h.TouchDown(Screen(from));
    h.Step();
    // Four extra frames hold the finger at the end point: with 24 frames, i runs to 28 and t stays
    // at 1 from 24 on.
    for (int i = 1; i <= frames + 4; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames));
        // Odd frames are shifted by 0.3 pixels, so the position changes even while the finger
        // rests at the end.
        h.TouchMove(Screen(Vector3::Lerp(from, to, t)) +
                    engine::Vector2{0.3f * static_cast<float>(i % 2), 0});
        h.Step();
    }
}

void DemoSceneTest::Drag(Vector3 from, Vector3 to, int frames) {
    PressAndSlide(from, to, frames);
    h.TouchUp(Screen(to));
    h.Step();
}

void DemoSceneTest::WaitForTransition() {
    // The wait gives up after 900 frames without failing, so callers that depend on the arrival
    // must check it themselves.
    for (int i = 0; i < 900 && (gm->cameraFade->isFading || gm->events->changeScene); ++i) h.Step();
}

void DemoSceneTest::Stand(Vector3 at) {
    // The target moves along with Orvik, so it does not stay behind at the old spot.
    gm->targetPlayer->transform().setPosition(at);
    gm->playerOrvik->GetComponent<game::AILerp_Modify>()->Teleport(at, true);
    h.Advance(2.0f);
}

void DemoSceneTest::SwitchToMedieval() {
    gm->worlds[static_cast<int>(game::WORLD::Van)]->SetActive(false);
    gm->worlds[static_cast<int>(game::WORLD::Medieval)]->SetActive(true);
    gm->worldNow = game::WORLD::Medieval;
    // The scan comes after the worlds are switched, so it sees the medieval world active and the
    // van inactive, and before Orvik is placed there.
    h.scene().system<engine::PathfindingService>().Scan();
    const Vector3 arrival = h.scene().Find("/Medieval/Med_Respawn")->transform().position();
    gm->targetPlayer->transform().setPosition(arrival);
    gm->playerOrvik->GetComponent<game::AILerp_Modify>()->Teleport(arrival, true);
}

void DemoSceneTest::SettleTheStart() {
    h.Step(3);
    WaitForTransition();
    h.Advance(2.0f);
}

game::UiWorldButton* DemoSceneTest::BookEntry(const char* name) {
    return Obj((std::string("/MainCanvas/Pn_Livros/") + name).c_str())
        ->GetComponent<game::UiWorldButton>();
}

void DemoSceneTest::Enter(const char* entry, game::WORLD world) {
    BookEntry(entry)->ChangeWorld();
    // The wait returns at once when no fade or change is running, so the click gets a frame first.
    h.Step();
    WaitForTransition();
    h.Advance(2.0f);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_EQ(gm->worldNow, world);
}

}  // namespace testsupport
