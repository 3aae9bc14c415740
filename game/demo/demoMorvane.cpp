/*
 * Runs the start and end screens of a demo session. StartGame fades the start image out and hides
 * its menu; Update polls the key count through CheckGameOver until gameOver is set, which then
 * locks movement and fades the end image in. The restart button stays disabled from Start until
 * FadeEnd has finished.
 */
#include "game/demo/demoMorvane.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/CameraFade.h"

ORVIK_REGISTER_COMPONENT(game::demoMorvane, "demoMorvane", s) {
    using T = game::demoMorvane;
    s.field("startMenu", &T::startMenu)
        .field("fimMenu", &T::fimMenu)
        .field("imgStart", &T::imgStart)
        .field("imgEnd", &T::imgEnd)
        .field("fadeTime", &T::fadeTime)
        .field("fadeColorIn", &T::fadeColorIn)
        .field("fadeColorOut", &T::fadeColorOut)
        .method("StartGame", &T::StartGame)
        .method("CheckGameOver", &T::CheckGameOver)
        .method("ResetGame", &T::ResetGame);
}

namespace game {

using engine::Wait::EndOfFrame;

namespace {

float KioskFadeProgress(float elapsed, float fadeTime) {
    // Written as a negated comparison so that zero, a negative time and NaN all count as a
    // finished fade and never reach the division. With a fadeTime of 2, an elapsed 0.5 gives 0.25.
    if (!(fadeTime > 0.0f)) return 1.0f;
    return std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
}

engine::Button* KioskButtonOf(engine::Image* image) {
    return image ? image->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void demoMorvane::Start() {
    gm = GameMaster::Instance();
    if (engine::Button* restart = KioskButtonOf(imgEnd.get())) restart->SetEnabled(false);
}

void demoMorvane::Update() {
    if (!gameOver) CheckGameOver();
}

void demoMorvane::StartGame() { StartRoutine(FadeStart()); }

void demoMorvane::CheckGameOver() {
    // With kKeysShown at 3, a count of 3 plays on and 4 ends the demo.
    if (gameOver || !gm || gm->getChaves() <= kKeysShown) return;
    // Set before the fade starts, so the next Update can't start a second one.
    gameOver = true;
    engine::Log::Debug("demoMorvane: the demo is over");
    if (gm->events) gm->events->CanMovePlayer(false);
    if (fimMenu) fimMenu->SetActive(true);
    StartRoutine(FadeEnd());
}

void demoMorvane::ResetGame() {
    // The saved game goes (the language stays) and the scene loads afresh.
    if (gm) {
        gm->Reset(false);
    } else if (engine::Engine* e = engine::Engine::currentOrNull()) {
        e->RequestSceneReload();
    }
}

engine::Routine demoMorvane::FadeStart() {
    if (imgStart) imgStart->color = fadeColorIn;
    float elapsed = 0.0f;
    while (true) {
        co_await EndOfFrame();
        elapsed += engine::Time::deltaTime();
        if (imgStart) imgStart->color.a = 1.0f - KioskFadeProgress(elapsed, fadeTime);
        // Tested after the colour is written, so the last pass has already stored the final alpha,
        // with progress limited to exactly 1.
        if (elapsed >= fadeTime) break;
    }
    if (gm && gm->cameraFade) gm->cameraFade->SetEnabled(true);
    if (startMenu) startMenu->SetActive(false);
}

engine::Routine demoMorvane::FadeEnd() {
    float elapsed = 0.0f;
    while (true) {
        co_await EndOfFrame();
        elapsed += engine::Time::deltaTime();
        if (imgEnd) {
            // Only the alpha is computed; the other channels come from the setting, whose own
            // alpha isn't used here.
            engine::Color c = fadeColorOut;
            c.a = KioskFadeProgress(elapsed, fadeTime);
            imgEnd->color = c;
        }
        if (elapsed >= fadeTime) break;
    }
    if (engine::Button* restart = KioskButtonOf(imgEnd.get())) restart->SetEnabled(true);
}

}  // namespace game
