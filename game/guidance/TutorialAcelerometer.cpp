/*
 * Shows a tilt hint in playerOrvik's balloon as a loop of pictures. TakeBalloon finds the balloon,
 * ActvPensamento opens it with the first picture, and Resume repeats the showing on a timer,
 * advances the pictures and disables the component once the tilt leaves its range. actvTutorial
 * marks a showing started here, and the pictures advance only while it is set.
 */
#include "game/guidance/TutorialAcelerometer.h"

#include "engine/scene/Scene.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/guidance/BalaoTip.h"
#include "game/movement/PlayerController.h"
#include "game/puzzles/InputAccelerometer.h"

ORVIK_REGISTER_COMPONENT(game::TutorialAcelerometer, "TutorialAcelerometer", s) {
    using T = game::TutorialAcelerometer;
    s.field("balaoTip", &T::balaoTip)
        .field("maxTime", &T::maxTime)
        .field("repeat", &T::repeat)
        .field("imgAcel", &T::imgAcel)
        .field("inputAccelerometer_obj", &T::inputAccelerometer_obj)
        .method("ActvPensamento", &T::ActvPensamento);
}

namespace game {

void TutorialAcelerometer::TakeBalloon() {
    if (!gm) gm = GameMaster::Instance();
    if (balaoTip || !gm || !gm->playerOrvik) return;
    if (auto* controller = gm->playerOrvik->GetComponent<PlayerController>())
        balaoTip = controller->balaoTip;
    if (!balaoTip) balaoTip = gm->playerOrvik->GetComponentInChildren<BalaoTip>(true);
}

// A worldNow past the end of the list or an empty slot falls back to the whole scene; a world that
// is found is searched alone, even if it holds no such component.
TutorialAcelerometer* TutorialAcelerometer::OfWorldShown(engine::Scene& scene) {
    const GameMaster* gm = GameMaster::Instance();
    const auto world = gm ? static_cast<size_t>(gm->worldNow) : 0;
    if (gm && world < gm->worlds.size() && gm->worlds[world])
        return gm->worlds[world]->GetComponentInChildren<TutorialAcelerometer>(true);
    return scene.FindObjectOfType<TutorialAcelerometer>(true);
}

void TutorialAcelerometer::Start() { TakeBalloon(); }

void TutorialAcelerometer::OnEnable() {
    // Each enabling waits a full maxTime again, but repeated keeps its count, so showings already
    // used up stay used.
    timer = 0.0f;
    if (!gm) gm = GameMaster::Instance();
    if (gm) gm->Resume.Add(*this, &TutorialAcelerometer::Resume);
}

void TutorialAcelerometer::OnDisable() {
    if (gm) gm->Resume.Remove(*this, &TutorialAcelerometer::Resume);
}

void TutorialAcelerometer::ActvPensamento() {
    TakeBalloon();
    if (!balaoTip) return;
    if (!imgAcel.empty()) balaoTip->img = imgAcel[0];
    imgChange = 0;
    timerDica = 0.0f;
    actvTutorial = true;
    // Enabling makes the balloon read img and forPlayer, so both are set first.
    balaoTip->forPlayer = true;
    balaoTip->SetEnabled(true);
}

void TutorialAcelerometer::Resume() {
    // 2.1 Shown by itself every maxTime seconds, repeat + 1 times.
    if (repeated <= static_cast<float>(repeat)) {
        timer += engine::Time::deltaTime();
        if (timer >= maxTime) {
            TakeBalloon();
            // The balloon clears this flag whenever it is disabled, so each timed showing sets it
            // again before enabling; a direct call of ActvPensamento leaves the flag as it is.
            if (balaoTip) balaoTip->dontActiveAnim = true;
            ActvPensamento();
            timer = 0.0f;
            repeated += 1.0f;
        }
    }
    // 2.2 The player has tilted far enough.
    if (InputAccelerometer* input = inputAccelerometer_obj.get();
        input && (input->tilt.x > input->maxRotation || input->tilt.x < input->minRotation)) {
        SetEnabled(false);
        return;
    }
    // 2.3
    if (balaoTip && balaoTip->enabled() && actvTutorial) {
        timerDica += engine::Time::deltaTime();
        if (timerDica >= kPictureSeconds && !imgAcel.empty()) {
            timerDica = 0.0f;
            // With three pictures the index runs 0, 1, 2, 0; the test for an empty list keeps the
            // modulo from dividing by zero.
            imgChange = (imgChange + 1) % static_cast<int>(imgAcel.size());
            balaoTip->img = imgAcel[imgChange];
        }
    } else if (balaoTip && !balaoTip->enabled()) {
        // Without this, a later showing of the same balloon for something else would be given the
        // tilt pictures.
        actvTutorial = false;
    }
}

}  // namespace game
