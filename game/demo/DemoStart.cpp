#include "game/demo/DemoStart.h"

#include <cstdint>

#include "engine/app/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/movement/CameraFade.h"
#include "game/progression/UiWorldButton.h"

ORVIK_REGISTER_COMPONENT(game::DemoStart, "DemoStart", s) {
    s.field("startButton", &game::DemoStart::startButton);
}

namespace game {

using engine::Wait::NextFrame;

void DemoStart::Start() { StartRoutine(StartGame()); }

engine::Routine DemoStart::StartGame() {
    // A wait begun in a first run ends in that same frame's routine step; the game starts in
    // the next frame instead, so whoever sets it going in between (a test, by hand) comes first.
    const int64_t firstFrame = engine::Time::frameCount();
    while (engine::Time::frameCount() == firstFrame) co_await NextFrame();
    GameMaster* gm = GameMaster::Instance();
    if (!gm) {
        engine::Log::Error("DemoStart " + gameObject().path() + ": no game master in the scene");
        co_return;
    }
    if (gm->status != gameStatus::Pause) co_return;  // already started by someone else
    if (!startButton) {
        engine::Log::Error("DemoStart " + gameObject().path() + ": no startButton");
        co_return;
    }
    if (!gm->cameraFade) {
        engine::Log::Error("DemoStart " + gameObject().path() + ": no camera fade in the scene");
        co_return;
    }
    gm->cameraFade->ChangeWorldCovered(&startButton->gameObject());
}

}  // namespace game
