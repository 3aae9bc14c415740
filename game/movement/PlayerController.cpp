/*
 * Turns a character's path-following state into animation, facing, footsteps and sleep. Awake
 * gathers the components; OnEnable hooks Resume, Pause and MainMenu to the game master's lists and
 * RecalculatePath to graph updates, and OnDisable undoes both. Resume does the main work: arrival
 * first, then either walking, which returns early, or standing, where tilt and sleep are handled.
 * MainMenu is a shorter form without the standing part. audioPasso, set by StartFootsteps, makes
 * arrival a one-time event, and the animator's "moving" flag picks the branch.
 */
#include "game/movement/PlayerController.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/PathfindingService.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/BalaoTip.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/puzzles/InputAccelerometer.h"

namespace game {

namespace {

constexpr int kBaseLayer = 0;
constexpr int kGrateLayer = 2;
constexpr float kTiltReleaseDelay = 0.75f;

}  // namespace

bool PlayerController::Shows(engine::SceneObject* character, int layer, const char* state) {
    auto* controller = character ? character->GetComponent<PlayerController>() : nullptr;
    return controller && controller->LayerShows(layer, state);
}

// Angles come from FacingAngle, where these two ranges cover moves towards the left: 45 is
// down-left and 315 up-left. The gap from 67 to 292 leaves steep and rightward moves unmirrored.
bool PlayerController::MirroredAt(float a) { return (a > 0.0f && a < 67.0f) || a > 292.0f; }

// The added 180 shifts atan2's range to 0 to 360: right gives 180, down 90, up 270 and left 360. A
// zero vector gives 180, the same as right.
float PlayerController::FacingAngle(engine::Vector2 d) {
    return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + 180.0f;
}

void PlayerController::Awake() {
    lerp_Modify = gameObject().GetComponent<AILerp_Modify>();
    ai = lerp_Modify;
    seeker = gameObject().GetComponent<engine::PathRequester>();
    aiDestSetter = gameObject().GetComponent<engine::DestinationSetter>();
    inputAccelerometer = gameObject().GetComponent<InputAccelerometer>();
    if (anim) spriteRenderer = anim->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer)
        spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    audioScript = gameObject().GetComponent<PlayerAudioScript>();
    if (!anim) engine::Log::Error("erro " + gameObject().name() + ": PlayerController has no anim");
    if (!lunessa && anim) anim->ResetTrigger("changeCharacter");
}

void PlayerController::OnEnable() {
    // The engine loads pictures one by one by path and raises no atlas requests, so there is
    // nothing to register RequestAtlas with.
    if (GameMaster* gm = GameMaster::Instance()) {
        gm->Resume.Add(*this, &PlayerController::Resume);
        gm->Pause.Add(*this, &PlayerController::Pause);
        gm->MainMenu.Add(*this, &PlayerController::MainMenu);
    }
    // Drops an earlier handler first, so enabling twice leaves one registration.
    RemoveGraphHandler();
    graphsUpdatedHandle_ = scene().system<engine::PathfindingService>().AddGraphsUpdated(
        [this] { RecalculatePath(); });
    if (spriteRenderer) spriteRenderer->flipX = false;
    if (anim) {
        AnimMoving(false);
        anim->SetTrigger("resetSleep");
        // 90 is straight down in FacingAngle's terms.
        anim->SetFloat("direction", 90.0f);
    }
}

void PlayerController::OnDisable() {
    if (GameMaster* gm = GameMaster::Instance()) {
        gm->Resume.Remove(*this, &PlayerController::Resume);
        gm->Pause.Remove(*this, &PlayerController::Pause);
        gm->MainMenu.Remove(*this, &PlayerController::MainMenu);
    }
    RemoveGraphHandler();
    disabled = true;
    sleeping = false;
    timeSleep = 0.0f;
}

void PlayerController::OnDestroy() { RemoveGraphHandler(); }

void PlayerController::RemoveGraphHandler() {
    if (graphsUpdatedHandle_ == 0) return;
    // A missing service is tolerated, and the handle is cleared either way, so a second call does
    // nothing.
    if (auto* service = scene().findSystem<engine::PathfindingService>())
        service->RemoveGraphsUpdated(graphsUpdatedHandle_);
    graphsUpdatedHandle_ = 0;
}

void PlayerController::RecalculatePath() {
    if (!seeker || !aiDestSetter || !aiDestSetter->target || !seeker->isActiveAndEnabled()) return;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = aiDestSetter->target->position();
    seeker->StartPath(from, to, [this](engine::PathResult& p) { OnPathComplete(p); });
}

void PlayerController::OnPathComplete(engine::PathResult& p) {
    std::string description = p.error
                                  ? "error: " + p.errorLog
                                  : std::to_string(p.vectorPath.size()) + " way points, length " +
                                        std::to_string(p.GetTotalLength());
    engine::Log::Debug("Path completed! " + description);
    // This request replaced the follower's own, so the follower takes up its result.
    if (lerp_Modify) lerp_Modify->OnPathComplete(p);
}

void PlayerController::AnimMoving(bool moving) {
    if (anim) anim->SetBool("moving", moving);
}

void PlayerController::CheckSpriteSide(float facingAngle) {
    if (spriteRenderer) spriteRenderer->flipX = MirroredAt(facingAngle);
}

// A missing animator or layer reads as not showing the state, which also keeps a layer past the
// end from reaching the animator.
bool PlayerController::LayerShows(int layer, const char* state) const {
    return anim && layer < anim->layerCount() &&
           anim->GetCurrentAnimatorStateInfo(layer).IsName(state);
}

void PlayerController::StartFootsteps() {
    if (!passosCoroutine.running() && audioScript && !audioScript->passoClips.empty())
        passosCoroutine = StartRoutine(audioScript->PlayPassos());
    // Set even when there are no clips, since the arrival branches in Resume and MainMenu depend
    // on it.
    audioPasso = true;
}

void PlayerController::Resume() {
    if (!gameObject().activeInHierarchy() || !anim) return;
    const float dt = engine::Time::deltaTime();

    // Undoes the zero left by Pause or by the frozen climbing pose; further down, climbing sets it
    // back to zero while the character stands.
    if (anim->speed <= 0.0f) anim->speed = 1.0f;
    if (lunessa) {
        timeLunessa += dt;
    } else if (anim->GetBool("grade")) {
        presoGrade = true;
    }

    // Comes before the "moving" test, so the tick of arrival already goes on as a standing one.
    // StopAllRoutines ends the footsteps and every other routine of this controller, where
    // MainMenu stops the footsteps alone.
    if (ai && ai->reachedEndOfPath && audioPasso) {
        audioPasso = false;
        AnimMoving(false);
        disabled = false;
        StopAllRoutines();
    } else if (ai && !ai->reachedEndOfPath && lerp_Modify && lerp_Modify->canMove) {
        AnimMoving(true);
    }

    // These poses are shown unmirrored while standing; on a walking tick CheckSpriteSide decides
    // again further down.
    if (LayerShows(kActionLayer, "CatchChave") || LayerShows(kActionLayer, "UseChave") ||
        LayerShows(kActionLayer, "Confuso")) {
        if (spriteRenderer) spriteRenderer->flipX = false;
    }

    if (anim->GetBool("moving")) {
        StartFootsteps();
        const engine::Vector3 p = transform().position();
        // lastPos is updated on walking ticks only, so delta is the move since the last of them.
        // From (2, 1) to (1, 1) it is (-1, 0), which gives 360 and a mirrored sprite.
        delta = engine::Vector2{p.x, p.y} - lastPos;
        lastPos = {p.x, p.y};
        angle = FacingAngle(delta);
        anim->SetFloat("direction", angle);
        timeSleep = 0.0f;
        sleeping = false;
        if (audioScript && audioScript->EffectPlaying()) audioScript->PlayWaitEffect(false);
        if (anim->GetBool("climb")) anim->speed = 1.0f;
        CheckSpriteSide(angle);
        return;
    }

    if (anim->GetBool("climb")) anim->speed = 0.0f;  // the climbing pose freezes

    if (!anim->GetBool("cantMove")) {
        const float tilt = inputAccelerometer ? inputAccelerometer->tilt.x : 0.0f;
        if (tilt >= acelValues.x || tilt <= acelValues.y) {
            anim->SetBool("accelerometer", true);
            acelAtivo = true;
            timeSleep = 0.0f;
            sleeping = false;
            anim->SetTrigger("resetSleep");
            if (audioScript) audioScript->PlayWaitEffect(false);
        } else if (!sleeping) {
            if (audioScript && audioScript->IdleSoundPlaying()) audioScript->PlayWaitEffect(false);
            // The release point is half the trigger value, which keeps a tilt near the limit from
            // switching back and forth. With acelValues (0.4, -0.4) the reaction starts at 0.4 and
            // its release below 0.2; at 0.3 neither happens.
            const bool backWithin = (tilt >= 0.0f && tilt < acelValues.x * 0.5f) ||
                                    (tilt > acelValues.y * 0.5f && tilt <= 0.0f);
            if (backWithin && acelAtivo) StartRoutine(DisablingAcelAnim());
            if (!blockSleep) timeSleep += dt;
            // The limit must be exceeded: with a limit of 10 and ticks of 0.5 seconds, the 21st
            // counted tick brings sleep.
            if (timeSleep > limitTimeSleep) {
                sleeping = true;
                timeSleep = 0.0f;
                // A wake trigger still pending would work against the sleep asked for next.
                anim->ResetTrigger("resetSleep");
                anim->SetTrigger("sleeping");
                if (audioScript) audioScript->PlayWaitEffect(true);
            }
        }
    }

    if (sleeping) {
        // Sleep lasts only while the animator's layers are at rest. LayerShows is false for a
        // missing layer, so a character without lunessa needs an animator with at least three
        // layers to stay asleep.
        const bool stillAsleep = !LayerShows(kBaseLayer, "Accelerometer") &&
                                 LayerShows(kActionLayer, "Idle") &&
                                 (lunessa || LayerShows(kGrateLayer, "New State"));
        if (!stillAsleep) {
            anim->SetTrigger("resetSleep");
            engine::Log::Debug(gameObject().name() +
                               " woke up: the animation left the idle states");
            if (audioScript) audioScript->PlayWaitEffect(false);
            sleeping = false;
        }
    }
}

// acelAtivo is cleared ahead of the wait, so Resume asks for no further release. A new tilt during
// the delay sets it again, and the reaction is then kept.
engine::Routine PlayerController::DisablingAcelAnim() {
    acelAtivo = false;
    co_await engine::Wait::Seconds(kTiltReleaseDelay);
    if (!acelAtivo && anim) anim->SetBool("accelerometer", false);
    engine::Log::Debug(gameObject().name() + " tilt reaction " + (acelAtivo ? "kept" : "ended"));
}

void PlayerController::Pause() {
    if (anim) anim->speed = 0.0f;
}

// Repeats Resume's arrival and walking steps, so a change to how audioPasso, lastPos or the facing
// is handled has to be made in both.
void PlayerController::MainMenu() {
    if (!gameObject().activeInHierarchy() || !anim) return;
    if (anim->speed <= 0.0f) anim->speed = 1.0f;
    if (ai && ai->reachedEndOfPath && audioPasso) {
        audioPasso = false;
        AnimMoving(false);
        disabled = false;
        StopRoutine(passosCoroutine);
    } else if (ai && !ai->reachedEndOfPath && lerp_Modify && lerp_Modify->canMove) {
        AnimMoving(true);
    }
    if (!anim->GetBool("moving")) return;
    StartFootsteps();
    const engine::Vector3 p = transform().position();
    delta = engine::Vector2{p.x, p.y} - lastPos;
    lastPos = {p.x, p.y};
    angle = FacingAngle(delta);
    anim->SetFloat("direction", angle);
    timeSleep = 0.0f;
    sleeping = false;
    CheckSpriteSide(angle);
}

engine::Routine PlayerController::WaitAutomaticMove() {
    while (true) {
        // Waits before the first test, so an end-of-path flag left from an earlier walk is not
        // read in the starting frame.
        co_await engine::Wait::NextFrame();
        if (!ai || !ai->reachedEndOfPath) continue;
        GameMaster* gm = GameMaster::Instance();
        if (gm && gm->events) gm->events->CanMovePlayer(true);
        if (gm && gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(true);
        if (gm && gm->overlapCanvasGraphicRaycast)
            gm->overlapCanvasGraphicRaycast->SetEnabled(true);
        co_return;
    }
}

std::string PlayerController::ConvertTimeLunessa() const {
    if (!lunessa) return "";
    // 125.7 seconds give 2 minutes, and fmod leaves 5.7, floored to 5: "min: 2 sec: 5".
    const int minutes = timeLunessa > 60.0f ? static_cast<int>(std::floor(timeLunessa / 60.0f)) : 0;
    const int seconds = static_cast<int>(std::floor(std::fmod(timeLunessa, 60.0f)));
    return "min: " + std::to_string(minutes) + " sec: " + std::to_string(seconds);
}

// The callback runs before this returns and receives the load's result as it is.
void PlayerController::RequestAtlas(
    const std::string& tag, const std::function<void(std::shared_ptr<engine::Sprite>)>& callback) {
    auto atlas = engine::Engine::current().resources().Load<engine::Sprite>("ATLAS/" + tag);
    if (callback) callback(atlas);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::PlayerController, "PlayerController", s) {
    using T = game::PlayerController;
    // The registry knows the members by these strings, so a member can be renamed in code while
    // its string stays.
    s.field("anim", &T::anim)
        .field("balaoTip", &T::balaoTip)
        .field("centerPoint", &T::centerPoint)
        .field("limitTimeSleep", &T::limitTimeSleep)
        .field("acelValues", &T::acelValues)
        .field("lunessa", &T::lunessa)
        .field("ai", &T::ai)
        .field("aiDestSetter", &T::aiDestSetter)
        .field("lerp_Modify", &T::lerp_Modify)
        .field("inputAccelerometer", &T::inputAccelerometer)
        .field("spriteRenderer", &T::spriteRenderer)
        .field("audioScript", &T::audioScript)
        .field("lastPos", &T::lastPos)
        .field("delta", &T::delta)
        .field("angle", &T::angle)
        .field("timeSleep", &T::timeSleep)
        .field("sleeping", &T::sleeping)
        .field("acelAtivo", &T::acelAtivo)
        .field("audioPasso", &T::audioPasso)
        .field("disabled", &T::disabled)
        .field("blockSleep", &T::blockSleep)
        .field("presoGrade", &T::presoGrade)
        .field("passiveGO", &T::passiveGO)
        .field("timeLunessa", &T::timeLunessa)
        .method("Resume", &T::Resume)
        .method("Pause", &T::Pause)
        .method("MainMenu", &T::MainMenu)
        .method("RecalculatePath", &T::RecalculatePath);
}
