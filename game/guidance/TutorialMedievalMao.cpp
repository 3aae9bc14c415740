/*
 * Moves a pointing hand from an armour piece to its padlock until the padlock holds an object,
 * with walking locked meanwhile. OnEnable waits for the stored tutorial flag, then Tutorial
 * prepares the hand and starts StartTutorial, whose cycles await the fade and movement routines
 * one after another. Resume, registered with the GameMaster, watches the padlock alongside and can
 * cut a cycle short. Both ways out lead to DisableTutorial, which gives back movement, the
 * animator flag and the buttons. Positions are compared as local ones, so hand, piece and padlock
 * must share one parent space.
 */
#include "game/guidance/TutorialMedievalMao.h"

#include <cmath>

#include "engine/analytics/Analytics.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/HintGuard.h"
#include "game/guidance/TutorialGame.h"
#include "game/movement/PlayerController.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"

ORVIK_REGISTER_COMPONENT(game::TutorialMedievalMao, "TutorialMedievalMao", s) {
    using T = game::TutorialMedievalMao;
    // These strings are the serialized names, spelled like the fields; run-time state such as
    // repeat and init is left out.
    s.field("armaduraChaveTransf", &T::armaduraChaveTransf)
        .field("armaduraCadeadoTransf", &T::armaduraCadeadoTransf)
        .field("armaduraCadeado", &T::armaduraCadeado)
        .field("maoIndicadora", &T::maoIndicadora)
        .field("maxRepeat", &T::maxRepeat)
        .field("speed", &T::speed)
        .field("livroButton", &T::livroButton)
        .field("actve", &T::actve)
        .method("Tutorial", &T::Tutorial);
}

namespace game {

using engine::Vector3;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

constexpr float kArmourWakeDistance = 10.0f;

}  // namespace

void TutorialMedievalMao::OnEnable() {
    // A padlock that is already filled needs no hint, so neither the hand nor the buttons are
    // touched.
    if (PadlockHolds()) return;
    // The tutorial rooms lie under the same world root: the hint waits until they are done.
    StartRoutine(WaitForRooms());
}

void TutorialMedievalMao::OnDisable() {
    // gm is set by Init alone, so a component disabled before Tutorial ran has nothing to remove.
    if (gm) gm->Resume.Remove(*this, &TutorialMedievalMao::Resume);
}

engine::Routine TutorialMedievalMao::WaitForRooms() {
    while (AppPrefs::GetInt(TutorialGame::kTutorialDoneKey, 0) != 1) co_await NextFrame();
    Tutorial();
}

// The body runs once. The shadow's authored opacity is read before it is zeroed; a second run
// would read 0 and the shadow would stay invisible.
void TutorialMedievalMao::Init() {
    if (init) return;
    init = true;
    gm = GameMaster::Instance();
    if (maoIndicadora) {
        maoSprite = maoIndicadora->gameObject().GetComponent<engine::SpriteRenderer>();
        if (maoIndicadora->childCount() > 0)
            sombraSprite =
                maoIndicadora->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    SetHandAlpha(0.0f);
    sombraAlpha = ShadowAlpha();
    SetShadowAlpha(0.0f);
    SetButtons(false);
}

void TutorialMedievalMao::Tutorial() {
    Init();
    if (!gm) return;
    gm->Resume.Add(*this, &TutorialMedievalMao::Resume);
    if (gm->events) gm->events->tutorialStart = true;
    engine::Analytics::custom().CustomEvent("tutorial_begin");
    StartRoutine(StartTutorial());
}

void TutorialMedievalMao::SetHandAlpha(float a) {
    if (maoSprite) maoSprite->color.a = a;
}

void TutorialMedievalMao::SetShadowAlpha(float a) {
    if (sombraSprite) sombraSprite->color.a = a;
}

float TutorialMedievalMao::ShadowAlpha() const {
    return sombraSprite ? sombraSprite->color.a : 0.0f;
}

// The piece counts as present only while its object is active and its ChaveClass sprite is
// enabled; a missing link in that chain counts as absent.
bool TutorialMedievalMao::PieceInWorld() const {
    if (!armaduraChaveTransf || !armaduraChaveTransf->gameObject().activeInHierarchy())
        return false;
    auto* item = armaduraChaveTransf->gameObject().GetComponent<ChaveClass>();
    engine::SpriteRenderer* sprite = item ? item->returnSpriteRenderer() : nullptr;
    return sprite && sprite->enabled();
}

bool TutorialMedievalMao::PadlockHolds() const {
    return armaduraCadeado && armaduraCadeado->hasPlacedObject();
}

void TutorialMedievalMao::LockMovement() {
    if (gm && gm->events) gm->events->CanMovePlayer(false);
}

void TutorialMedievalMao::SetCantMove(bool on) {
    if (!gm || !gm->playerOrvik) return;
    if (auto* controller = gm->playerOrvik->GetComponent<PlayerController>();
        controller && controller->anim)
        controller->anim->SetBool("cantMove", on);
}

void TutorialMedievalMao::SetButtons(bool on) {
    for (const auto& button : livroButton) {
        if (button) button->SetEnabled(on);
    }
}

// One unit to the right of the piece: a piece at x 2 puts the hand at x 3. It is computed on each
// call, so a piece that has moved is found again.
Vector3 TutorialMedievalMao::PieceTarget() const {
    return armaduraChaveTransf ? armaduraChaveTransf->localPosition() + Vector3{1, 0, 0}
                               : Vector3{};
}

Vector3 TutorialMedievalMao::PadlockTarget() const {
    return armaduraCadeado ? armaduraCadeado->transform().localPosition() + Vector3{1, 0, 0}
                           : Vector3{};
}

// Read from armaduraCadeadoTransf, while PadlockTarget reads armaduraCadeado; both must lie at the
// same place for the hand to wiggle where it arrived.
float TutorialMedievalMao::PadlockX() const {
    return armaduraCadeadoTransf ? armaduraCadeadoTransf->localPosition().x : 0.0f;
}

// The stop line lies short of `toward`, so the hand crosses it in full steps. From x 6 towards 8
// with the stop at 7, speed 3 and frames of 0.1 s give steps of 0.3, and the hand ends at 7.2.
engine::Routine TutorialMedievalMao::MoveX(float toward, bool right, float stopBeyond) {
    while (maoIndicadora) {
        Vector3 p = maoIndicadora->localPosition();
        if (right ? p.x > stopBeyond : p.x < stopBeyond) co_return;
        p.x = engine::Mathf::MoveTowards(p.x, toward, engine::Time::deltaTime() * speed);
        maoIndicadora->setLocalPosition(p);
        // Reaching the target without passing the stop line would hold the hand for ever.
        if (p.x == toward) co_return;
        co_await NextFrame();
    }
}

// Ends within kArrived of the target without snapping onto it, so callers must not expect the
// exact position.
engine::Routine TutorialMedievalMao::MoveTo(Vector3 target) {
    while (maoIndicadora && Vector3::Distance(maoIndicadora->localPosition(), target) >= kArrived) {
        maoIndicadora->setLocalPosition(Vector3::MoveTowards(maoIndicadora->localPosition(), target,
                                                             engine::Time::deltaTime() * speed));
        co_await NextFrame();
    }
}

// One second out, a jump while invisible, one second in. The shadow runs at the same rate but only
// up to its own opacity: with sombraAlpha 0.5 it is gone after half a second and back half a
// second into the return.
engine::Routine TutorialMedievalMao::FadeHop() {
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed);
        SetHandAlpha(1.0f - t);
        if (ShadowAlpha() > 0.0f) SetShadowAlpha(std::max(0.0f, sombraAlpha - t));
        if (t >= 1.0f) break;
        co_await NextFrame();
    }
    if (maoIndicadora) maoIndicadora->setLocalPosition(PieceTarget());
    elapsed = 0.0f;
    while (true) {
        // Waiting first keeps the frame of the jump transparent and counts only time spent at the
        // new place.
        co_await NextFrame();
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed);
        SetHandAlpha(t);
        if (ShadowAlpha() < sombraAlpha) SetShadowAlpha(std::min(sombraAlpha, t));
        if (t >= 1.0f) break;
    }
}

engine::Routine TutorialMedievalMao::StartTutorial() {
    // The hint needs a targetPlayer with a TargetMover_Touch; without one tapToWalk stays false
    // and the routine remains in its first wait.
    TargetMover_Touch* mover =
        gm && gm->targetPlayer ? gm->targetPlayer->GetComponent<TargetMover_Touch>() : nullptr;
    auto tapToWalk = [mover] { return mover && mover->onlyOnDoubleClick; };
    // 1.
    SetCantMove(true);
    // 2. Control has been handed over (the arrival, the statue).
    while (!tapToWalk()) co_await NextFrame();
    LockMovement();
    co_await Seconds(1.0f);
    // 3.
    if (tapToWalk()) LockMovement();
    while (!actve) {
        if (PrecedingTextDone(gm ? gm->events.get() : nullptr, kPrecedingText)) {
            actve = true;
            break;
        }
        co_await NextFrame();
    }
    // 4. Cycles until the padlock holds an object.
    while (true) {
        if (PadlockHolds()) {
            StartRoutine(DisableTutorial());
            co_return;
        }
        if (tapToWalk()) LockMovement();
        if (maoIndicadora) maoIndicadora->gameObject().SetActive(true);
        const float padlockX = PadlockX();
        if (PieceInWorld()) {
            // Depth is ignored. FadeHop lands exactly on PieceTarget, so one hop is enough unless
            // the piece moves during the fade in.
            const auto far = [this] {
                const Vector3 p = maoIndicadora ? maoIndicadora->localPosition() : Vector3{};
                const Vector3 k = PieceTarget();
                return std::fabs(p.x - k.x) >= kArrived || std::fabs(p.y - k.y) >= kArrived;
            };
            while (maoIndicadora && far()) co_await FadeHop();
            const float pieceX = armaduraChaveTransf ? armaduraChaveTransf->localPosition().x : 0;
            // Starting one unit right of the piece, the hand swings past two units and back to
            // under one.
            co_await MoveX(pieceX + 3.0f, true, pieceX + 2.0f);
            co_await MoveX(pieceX, false, pieceX + 1.0f);
            repeat = 0;
            co_await MoveTo(PadlockTarget());
            co_await NextFrame();
            for (int i = 0; i < maxRepeat; ++i) {
                co_await MoveX(padlockX + 3.0f, true, padlockX + 2.0f);
                co_await NextFrame();
                co_await MoveX(padlockX, false, padlockX + 1.0f);
                repeat = i + 1;
            }
            if (armaduraChaveTransf) {
                if (auto* item = armaduraChaveTransf->gameObject().GetComponent<ChaveClass>())
                    item->minDistPlayer = kArmourWakeDistance;
            }
            // Gives up a frame even when there is no hand and each move returns at once; otherwise
            // the outer loop would spin without letting the game go on.
            co_await NextFrame();
        } else {
            co_await MoveTo(PadlockTarget());
            co_await NextFrame();
            // The count goes on from where an interrupted cycle left it.
            while (repeat < maxRepeat) {
                co_await MoveX(padlockX, false, padlockX + 1.0f);
                co_await NextFrame();
                co_await MoveX(padlockX + 3.0f, true, padlockX + 2.0f);
                co_await NextFrame();
                ++repeat;
            }
            // Cleared so that the next pass wiggles again. The other branch leaves repeat at
            // maxRepeat, so the first pass here after it only travels to the padlock and resets
            // the count.
            repeat = 0;
            co_await NextFrame();
        }
    }
}

void TutorialMedievalMao::Resume() {
    // While the object is inactive the registration is kept, so the check is simply repeated on
    // the next call.
    if (!PadlockHolds() || !gameObject().activeInHierarchy()) return;
    // Must precede the start below, or the closing fade would be stopped along with the hint
    // cycle.
    StopAllRoutines();
    StartRoutine(DisableTutorial());
    if (gm) gm->Resume.Remove(*this, &TutorialMedievalMao::Resume);
}

engine::Routine TutorialMedievalMao::DisableTutorial() {
    // 1.
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::deltaTime();
        const float a = 1.0f - engine::Mathf::Clamp01(elapsed);
        SetHandAlpha(a);
        if (ShadowAlpha() > 0.0f) SetShadowAlpha(a);
        if (a <= 0.0f) break;
        co_await NextFrame();
    }
    // 2-5.
    if (maoIndicadora) maoIndicadora->gameObject().SetActive(false);
    if (gm && gm->events) gm->events->CanMovePlayer(true);
    SetCantMove(false);
    SetButtons(true);
    if (gm && gm->events) gm->events->tutorialStart = false;
    // Switching itself off comes last, after everything the hint had blocked is released.
    SetEnabled(false);
}

}  // namespace game
