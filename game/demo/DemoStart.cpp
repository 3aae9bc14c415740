#include "game/demo/DemoStart.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedValues.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/ColliderTriggerPlayer.h"
#include "game/movement/InfosTrigger.h"
#include "game/progression/UiWorldButton.h"

ORVIK_REGISTER_COMPONENT(game::DemoStart, "DemoStart", s) {
    s.field("startButton", &game::DemoStart::startButton);
}

namespace game {

using engine::Wait::NextFrame;

void DemoStart::Start() {
    // The splash screen's start loads the saved game before anything else runs; so does this,
    // in its first run, ahead of the worlds' own objects.
    if (GameMaster* gm = GameMaster::Instance(); gm && gm->status == gameStatus::Pause) {
        gm->LoadGame();
    }
    StartRoutine(StartGame());
}

UiWorldButton* DemoStart::SavedWorldButton() const {
    const auto saved = SavedValues::World("_worldNow_");
    if (!saved || *saved == startButton->worldButton) return startButton.get();
    if (*saved == WORLD::Van) return nullptr;
    for (UiWorldButton* button : scene().FindObjectsOfType<UiWorldButton>(true))
        if (button->worldButton == *saved && button->posWorld) return button;
    engine::Log::Warning("DemoStart " + gameObject().path() + ": the saved world " +
                         std::to_string(static_cast<int>(*saved)) +
                         " has no world button in this scene; starting in world " +
                         std::to_string(static_cast<int>(startButton->worldButton)));
    return startButton.get();
}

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
    UiWorldButton* button = SavedWorldButton();
    if (!button) {
        // The hub: the character already stands there; uncover it and set the game going.
        gm->cameraFade->StartFadeIn();
        gm->resume();
        co_return;
    }
    gm->cameraFade->ChangeWorldCovered(&button->gameObject());

    // A new game goes through the tutorial rooms first, built for the wider view the fade-in
    // gives while the tutorial is incomplete. The demo has none: once the fade-in is over, the
    // room the character stands in gets its own zoom back.
    CameraFade* fade = gm->cameraFade.get();
    while (fade && fade->isFading) {
        co_await NextFrame();
        fade = gm->cameraFade.get();
    }
    engine::SceneObject* character = gm->activatedPlayer.get();
    auto* triggers = character ? character->GetComponent<ColliderTriggerPlayer>() : nullptr;
    auto* area = triggers && triggers->goCollided
                     ? triggers->goCollided->GetComponent<InfosTrigger>()
                     : nullptr;
    if (area && area->cameraZoom != 0.0f && gm->boundCamera)
        gm->boundCamera->ChangeZoomFunct(area->cameraZoom, 0.0f);
}

}  // namespace game
