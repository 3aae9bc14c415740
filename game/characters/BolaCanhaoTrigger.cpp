/*
 * Decides what happens to a cannonball that enters this spot and shows the result on the deck, the
 * ship and the shield. OnTriggerEnter2D chooses between Land and Reflect through destroy. The two
 * work against each other: a landing shows a lying ball and raises the boss's qntHit, a reflection
 * clears one and lowers it, with firstPoint spots leaving the count alone. Fading balls and the
 * returning shield run on as routines after the handler is done.
 */
#include "game/characters/BolaCanhaoTrigger.h"

#include "engine/base/Random.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "engine/time/Time.h"
#include "game/characters/BolaTiro.h"
#include "game/characters/BossPirata.h"
#include "game/characters/DesequilibraPlayerPirata.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

namespace {

constexpr const char* kBallTag = "canhaoTrigger";

}  // namespace

void BolaCanhaoTrigger::Awake() {
    cadeadoClass = gameObject().GetComponent<CadeadoClass>();
    // Children are searched by tag only when the scene lists no balls; a list set there is used as
    // it is.
    if (bolasFundo.empty()) {
        for (int i = 0; i < transform().childCount(); ++i) {
            engine::SceneObject& child = transform().GetChild(i)->gameObject();
            if (child.CompareTag(kBallTag)) bolasFundo.emplace_back(&child);
        }
    }
    for (auto& ball : bolasFundo) {
        if (ball) ball->SetActive(false);
    }
}

void BolaCanhaoTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject& ball = other.gameObject();
    // Reflect uses the BolaTiro without a null test, so this check has to come first.
    if (!ball.CompareTag(kBallTag) || !ball.GetComponent<BolaTiro>()) return;
    if (cadeadoClass) {
        if (!cadeadoClass->hasPlacedObject()) return;  // no statue here: the ball flies on
        destroy = false;
    } else {
        if (barcoPirata) barcoPirata->SetTrigger("ativa");
        if (bossPirata) bossPirata->PlayAudio(BossPirata::kClipLands);
        ShowLyingBall();
        if (fumaca) fumaca->SetTrigger("ativa");
        // Comes after ShowLyingBall, so the scan runs with the new ball already active.
        if (auto* nav = scene().findSystem<engine::PathfindingService>()) nav->Scan();
    }
    if (destroy) {
        Land(ball);
    } else {
        Reflect(ball);
    }
    if (bossPirata) {
        if (bossPirata->marcaTiro) bossPirata->marcaTiro->SetActive(false);
        bossPirata->marcaTiro.reset();
    }
    // The choice holds for one ball only; without this a reflection would carry over to the next
    // arrival.
    destroy = true;
}

void BolaCanhaoTrigger::Land(engine::SceneObject& ball) {
    ball.SetActive(false);
    // Without a boss the ball just disappears: no count, no rocking, no camera shake.
    if (!bossPirata) return;
    bossPirata->bolaCanhao.reset();
    bossPirata->acertouTiro = true;
    DesequilibraPlayerPirata* balance = bossPirata->desequilibraPlayer.get();
    if (balance) {
        // A first point still rocks the ship; only the count is left alone.
        if (!firstPoint) ++balance->qntHit;
        StartRoutine(balance->Cambalear(timeBalanco));
    }
    GameMaster* gm = GameMaster::Instance();
    if (gm && gm->cameraShake) gm->cameraShake->ShakeWithStrength(1.0f);
}

void BolaCanhaoTrigger::Reflect(engine::SceneObject& ball) {
    DesequilibraPlayerPirata* balance = bossPirata ? bossPirata->desequilibraPlayer.get() : nullptr;
    // The count never drops below zero here: after two landings one reflection leaves 1, and at 0
    // it stays 0.
    if (balance && !firstPoint && balance->qntHit > 0) --balance->qntHit;
    ClearLyingBall();
    auto* shot = ball.GetComponent<BolaTiro>();
    if (bossPirata) {
        shot->MoveDirection(&bossPirata->gameObject());
        bossPirata->acertouTiro = false;
    }
    shot->rebateu = true;
    StartRoutine(ReflectShield());
    if (bossPirata) bossPirata->PlayAudio(BossPirata::kClipReflected);
}

// Shows the first hidden ball in the list. Once all are shown a landing adds none, so the list's
// length is the most that can lie on deck.
void BolaCanhaoTrigger::ShowLyingBall() {
    for (auto& lying : bolasFundo) {
        if (lying && !lying->activeSelf()) {
            lying->SetActive(true);
            return;
        }
    }
}

void BolaCanhaoTrigger::ClearLyingBall() {
    std::vector<engine::SceneObject*> shown;
    for (auto& lying : bolasFundo) {
        if (lying && lying->activeSelf()) shown.push_back(lying.get());
    }
    // Has to leave before the draw, since an empty list has no valid index.
    if (shown.empty()) return;
    engine::SceneObject* pick =
        shown[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shown.size())))];
    if (auto* a = pick->GetComponent<engine::Animator>()) a->SetTrigger("ativa");
    // The ball stays active until its clip ends, so ShowLyingBall cannot take its place before
    // then.
    StartRoutine(DesativaBola(pick));
}

engine::Routine BolaCanhaoTrigger::DesativaBola(engine::Ref<engine::SceneObject> ball) {
    // Without an animator the wait is zero seconds and the ball goes without a fade.
    float t = 0.0f;
    if (ball) {
        if (auto* a = ball->GetComponent<engine::Animator>()) t = a->GetClipLength("sumindo");
    }
    co_await engine::Wait::Seconds(t);
    // Tested again because the ball may have been destroyed during the wait.
    if (ball) ball->SetActive(false);
}

// Switches only the colliders, so the shield can stay visible and keep animating while they are
// off.
void BolaCanhaoTrigger::SetShieldArea(bool on) {
    if (!escudo) return;
    for (auto* c : escudo->GetComponents<engine::Collider2D>()) c->SetEnabled(on);
}

engine::Routine BolaCanhaoTrigger::ReflectShield() {
    co_await engine::Wait::NextFrame();
    if (cadeadoClass && cadeadoClass->nightTween) {
        cadeadoClass->nightTween->SetActive(false);
        engine::Destroy(cadeadoClass->nightTween.get());
        cadeadoClass->nightTween.reset();
        co_await engine::Wait::NextFrame();
    }
    engine::Animator* shieldAnim =
        escudo ? escudo->GetComponentInChildren<engine::Animator>() : nullptr;
    if (shieldAnim) shieldAnim->SetBool("breakBool", true);
    co_await engine::Wait::Seconds(kBreakSeconds);
    // The colliders stay on through the 1.5 seconds of breaking, then off until the shield has
    // slid back.
    SetShieldArea(false);
    if (!escudo) co_return;
    // With the boss beaten the shield is hidden for good in this routine: it does not slide back
    // and its colliders stay off.
    if (bossPirata && bossPirata->health <= 0) {
        escudo->SetActive(false);
        co_return;
    }
    if (posEscudoInicial) escudo->transform().setPosition(posEscudoInicial->position());
    if (shieldAnim) shieldAnim->SetBool("breakBool", false);
    // Read once, before the slide. Without posEscudoFim the goal is where the shield already
    // stands, so the loop ends at its first test.
    const engine::Vector3 end =
        posEscudoFim ? posEscudoFim->position() : escudo->transform().position();
    while (escudo) {
        engine::Vector3 p = escudo->transform().position();
        // Both points are flattened to z 0, otherwise a difference in depth could keep the
        // distance above 0.1 and the loop would not end.
        p.z = 0.0f;
        const engine::Vector3 goal{end.x, end.y, 0.0f};
        if (engine::Vector3::Distance(p, goal) <= 0.1f) break;
        // With a frame of 0.02 seconds a step is 0.02 * 10 = 0.2 units, so a slide of 5 units
        // takes about 25 frames.
        escudo->transform().setPosition(
            engine::Vector3::MoveTowards(p, goal, engine::Time::deltaTime() * kShieldSpeed));
        co_await engine::Wait::NextFrame();
    }
    if (!escudo) co_return;
    // Closes the last gap of up to 0.1 and restores the goal's own depth, which the slide had set
    // to 0.
    escudo->transform().setPosition(end);
    co_await engine::Wait::NextFrame();
    SetShieldArea(true);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BolaCanhaoTrigger, "BolaCanhaoTrigger", s) {
    using T = game::BolaCanhaoTrigger;
    s.field("firstPoint", &T::firstPoint)
        .field("timeBalanco", &T::timeBalanco)
        .field("bossPirata", &T::bossPirata)
        .field("barcoPirata", &T::barcoPirata)
        .field("bolasFundo", &T::bolasFundo)
        .field("fumaca", &T::fumaca)
        .field("posEscudoInicial", &T::posEscudoInicial)
        .field("posEscudoFim", &T::posEscudoFim)
        .field("escudo", &T::escudo)
        .field("destroy", &T::destroy);
}
