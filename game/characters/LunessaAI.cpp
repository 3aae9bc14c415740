/*
 * Runs the companion's side of the fight as a state machine: each state method does one step, then
 * may write `stateAtual` to choose the next. `moving` links the states to the path follower: a
 * state that finds it false asks for a path, and one that finds it true checks the distance left.
 * The methods here only clear `moving`, so clearing it is how one state makes the next choose a
 * new destination. Anything that takes time, such as the held first charge, the pause before the
 * flight, the collider's rest and the ending, runs as a routine beside the states and reports back
 * through flags.
 */
#include "game/characters/LunessaAI.h"

#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundController.h"
#include "game/characters/BossMedieval.h"
#include "game/characters/BossMedievalTrigger.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/FocusPoint.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/movement/PlayerController.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/puzzles/PassagemTrigger.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenParams.h"

namespace game {

using engine::Vector3;
using engine::Wait::EndOfFrame;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

// Path length left, in world units, below which she counts as arrived.
constexpr float kArrived = 0.1f;
constexpr float kFlightSprint = 5.2f;
// MoveState takes a speed below this as "the sprint has not begun". So kFlightSprint must stay at
// or above it and kFlightAfterSprint below it, or the extra way point step would repeat or never
// come.
constexpr float kFlightSprintFrom = 5.0f;
constexpr float kFlightAfterSprint = 2.6f;
constexpr int kEffectEntrance = 0;
constexpr int kEffectStrike = 1;
constexpr const char* kTutorialKey = "txt_game_tutorial_4";
constexpr const char* kCompanionWonKey = "_lunessa_";

// Gives null when the character, its controller or the controller's animator is absent, so callers
// need only one check.
engine::Animator* FighterAnimOf(engine::SceneObject* character) {
    if (!character) return nullptr;
    auto* pc = character->GetComponent<PlayerController>();
    return pc ? pc->anim.get() : nullptr;
}

}  // namespace

// The base Awake runs first, and the test on `anim` comes after it. With an animator in place only
// the sprite is looked up beside it; without one, SetAnim loads a figure and fills both.
void LunessaAI::Awake() {
    BossClass::Awake();
    aiDestination = gameObject().GetComponent<engine::DestinationSetter>();
    playerAudio = gameObject().GetComponent<PlayerAudioScript>();
    col2d = gameObject().GetComponentInChildren<engine::CircleCollider2D>(true);
    if (anim) {
        if (!sprite) sprite = anim->gameObject().GetComponent<engine::SpriteRenderer>();
    } else {
        StartRoutine(SetAnim());
    }
    // Without this first value the first DetermineDirection would measure the step from the origin
    // and turn her the wrong way.
    lastPos = transform().position().xy();
}

// Builds her figure from a prefab whose path holds the object's own name: an object called
// "Lunessa" loads "Boss/Sprite_Lunessa". Renaming the object in the scene therefore changes which
// prefab is looked for. On failure `anim` stays empty, and StartState then does nothing.
engine::Routine LunessaAI::SetAnim() {
    const std::string path = "Boss/Sprite_" + gameObject().name();
    std::string error;
    engine::Engine* e = engine::Engine::currentOrNull();
    auto prefab = e ? e->resources().Load<engine::Prefab>(path, error) : nullptr;
    if (prefab) {
        // Kept in `objChildren` because EndAnimation destroys this figure when she leaves.
        objChildren = engine::Instantiate(prefab, &transform());
        if (objChildren) {
            anim = objChildren->GetComponentInChildren<engine::Animator>(true);
            sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
        }
    } else {
        engine::Log::Error("erro " + gameObject().path() + ": LunessaAI has no animator (" + path +
                           ": " + error + ")");
    }
    // The await is what makes this function a coroutine; the work above needs no waiting.
    co_await EndOfFrame();
}

// Guards the methods that index `waypoints`. The flag keeps an empty list from logging at every
// step of MoveState.
bool LunessaAI::HasWaypoints() {
    if (!waypoints.empty()) return true;
    if (!warnedNoBoss_) {
        engine::Log::Error("erro " + gameObject().path() + ": LunessaAI has no waypoints");
        warnedNoBoss_ = true;
    }
    return false;
}

// Wraps the index in both directions, because % keeps the sign of a negative number. With 4 way
// points, -1 gives (-1 + 4) % 4 = 3 and 5 gives (1 + 4) % 4 = 1. An empty list or an empty slot
// yields her own position, so she is sent nowhere rather than to the origin.
Vector3 LunessaAI::WaypointPosition(int index) const {
    const auto count = static_cast<int>(waypoints.size());
    if (count == 0) return transform().position();
    const int i = ((index % count) + count) % count;
    const engine::Transform* t = waypoints[static_cast<size_t>(i)].get();
    return t ? t->position() : transform().position();
}

// Takes her facing from the distance covered since the last call, not from the path. `lastPos` is
// updated even when she has not moved, and a zero step returns early so that she keeps her last
// facing instead of getting an angle from a null vector.
void LunessaAI::DetermineDirection() {
    const engine::Vector2 now = transform().position().xy();
    delta = now - lastPos;
    lastPos = now;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    angle = PlayerController::FacingAngle(delta);
    if (anim) anim->SetFloat("direction", angle);
    if (sprite) sprite->flipX = PlayerController::MirroredAt(angle);
}

// The follower gets its destination before FindPath runs, and its search callback is called last.
// IdleState and SearchNearWaypoint send her off through here.
void LunessaAI::HeadFor(Vector3 point) {
    if (lerp_Modify) lerp_Modify->setDestination(point);
    FindPath(point);
    if (lerp_Modify && lerp_Modify->onSearchPath) lerp_Modify->onSearchPath();
}

// The routine is started on the audio component, not on her, so it is that component's object
// which must be active.
void LunessaAI::StartFootsteps() {
    if (playerAudio && playerAudio->gameObject().activeInHierarchy())
        playerAudio->StartRoutine(playerAudio->PlayPassos());
}

void LunessaAI::SetStopAudio(bool value) {
    if (playerAudio) playerAudio->stopAudio = value;
}

// False as well when no giant has been found, so a missing giant never leads to the victory
// branch.
bool LunessaAI::BossDead() const { return bmClass && bmClass->stateAtual == StateBoss::Dead; }

// Follows the animator's clip names instead of a timer. "Chegada" must be seen first: it shows
// her, plays the entrance sound and sets `begin`. Only then does "Idle" lead to the attack, so an
// idle clip playing before her entrance does not send her in.
void LunessaAI::StartState() {
    if (!anim) return;
    const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    if (info.IsName("Idle") && begin) {
        stateAtual = StateBoss::Atk;
    } else if (info.IsName("Chegada") && !begin) {
        if (auto* sr = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
            sr->SetEnabled(true);
        if (playerAudio) playerAudio->PlayEffect(kEffectEntrance);
        begin = true;
    }
}

// Uses the giant's position at the time of the call. AtkState calls it again only while `moving`
// is false, so she does not follow him during a run.
void LunessaAI::AimAtBoss() {
    if (!bossMedieval) return;
    const Vector3 at = bossMedieval->transform().position();
    if (lerp_Modify) lerp_Modify->setDestination(at);
    FindPath(at);
}

// `start` false marks the first step of an attack. IdleState clears it when she arrives after
// being thrown back, so every later attack looks the giant up again and starts the footsteps anew.
void LunessaAI::AtkState() {
    if (!start) {
        StartFootsteps();
        engine::SceneObject* boss = scene().FindWithTag("boss");
        bossMedieval = boss;
        bmClass = boss ? boss->GetComponent<BossMedieval>() : nullptr;
        if (!bmClass && !warnedNoBoss_) {
            engine::Log::Error("erro " + gameObject().path() +
                               ": no active object tagged \"boss\" with a BossMedieval");
            warnedNoBoss_ = true;
        }
        moving = false;
        start = true;
        AimAtBoss();
    } else if (!moving) {
        AimAtBoss();
    }
    // Nothing below may run until a path is under way: while `moving` is false the remaining
    // distance can still belong to the previous path.
    if (!lerp_Modify || lerp_Modify->remainingDistance() <= kArrived || !moving) return;
    // Holds the charge for `timeDelayAttack` seconds by taking `canMove` from the follower. The
    // path stays set, so she runs on from here once DelayAttack gives it back.
    if (startDelay) {
        SetStopAudio(true);
        lerp_Modify->canMove = false;
        if (anim) {
            anim->SetTrigger("stun");
            anim->SetBool("moving", false);
        }
        // This branch runs at every step of the hold, and the stored handle keeps it to a single
        // timer.
        if (!delayAttack_) delayAttack_ = StartRoutine(DelayAttack());
        return;
    }
    SetStopAudio(false);
    // Starts the footsteps once per run; HitState clears the flag for the next one.
    if (!audioPlayed) {
        StartFootsteps();
        audioPlayed = true;
    }
    if (anim) anim->SetBool("moving", true);
    // With 3.5 units of path left she runs on and turns; with 1.8 she is within kStrikeRange,
    // stops and strikes. The blow itself is dealt by HitState.
    if (lerp_Modify->remainingDistance() > kStrikeRange) {
        DetermineDirection();
    } else {
        moving = false;
        if (anim) anim->SetTrigger("attack");
        SetStopAudio(true);
        stateAtual = StateBoss::Hit;
    }
}

// Ends the hold: the cleared `startDelay` lets AtkState pass its delay branch, and `canMove` lets
// the follower run again. Both are needed for the charge to go on.
engine::Routine LunessaAI::DelayAttack() {
    co_await Seconds(timeDelayAttack);
    startDelay = false;
    if (lerp_Modify) lerp_Modify->canMove = true;
}

// Lasts one step. It deals the blow, then prepares the way back: `start` true lets IdleState past
// its first line, and `moving` false makes it ask for a path.
void LunessaAI::HitState() {
    if (col2d) col2d->SetEnabled(true);
    if (anim) anim->SetBool("moving", false);
    if (bmClass) bmClass->Hit();
    moving = false;
    start = true;
    if (anim) anim->SetTrigger("stun");
    if (playerAudio) playerAudio->PlayEffect(kEffectStrike);
    audioPlayed = false;
    stateAtual = StateBoss::Idle;
}

// Despite its name this is the way back after a strike. `begin` is still true after the first
// strike, so she goes to `defaultWaypoint`; SearchNearWaypoint then clears it, and later throws
// take her to the way point at `wayGoing`.
void LunessaAI::IdleState() {
    if (!start) return;
    if (!moving) {
        const Vector3 to =
            begin && defaultWaypoint ? defaultWaypoint->position() : WaypointPosition(wayGoing);
        HeadFor(to);
    }
    if (anim) anim->SetBool("moving", false);
    if (lerp_Modify && lerp_Modify->remainingDistance() < kArrived && moving) {
        moving = false;
        if (anim) anim->SetTrigger("stun");
        // Makes the next steps return at once, so that SearchNearWaypoint is started only once per
        // arrival, and prepares the first step of the next attack.
        start = false;
        if (BossDead()) {
            if (anim) anim->SetBool("vitoria", true);
            stateAtual = StateBoss::Dead;
        } else {
            StartRoutine(SearchNearWaypoint());
        }
    }
}

// Turns her landing into the chase: after a second's pause she heads for her way point, and once
// she is moving the giant is sent after her. The giant's death during the pause ends it here.
engine::Routine LunessaAI::SearchNearWaypoint() {
    co_await Seconds(1.0f);
    if (BossDead() || !HasWaypoints()) co_return;
    // MoveState wraps the index too, but it does so only while its own state runs, so the index is
    // checked again before use.
    if (wayGoing >= static_cast<int>(waypoints.size())) {
        wayGoing = 0;
        start = true;
    }
    moving = false;
    HeadFor(WaypointPosition(wayGoing));
    // Set before the wait below, so MoveState already runs and asks for a path again while
    // `moving` is still false.
    stateAtual = StateBoss::Move;
    while (!moving) co_await NextFrame();
    if (bmClass) {
        // The giant gets the index she is heading for, so both take the same round. A negative
        // index becomes his last way point.
        bmClass->wayGoing = wayGoing;
        if (bmClass->wayGoing < 0)
            bmClass->wayGoing = static_cast<int>(bmClass->waypoints.size()) - 1;
        bmClass->stateAtual = StateBoss::Move;
    }
    // Cleared only after the giant has been sent off; from here on IdleState uses the way points
    // instead of `defaultWaypoint`.
    begin = false;
}

// Flees from one way point to the next: a false `moving` asks for the path to `wayGoing`, and
// reaching its end raises the index and clears `moving` again.
void LunessaAI::MoveState() {
    if (!HasWaypoints()) return;
    // Applied at every step, so the collider stays off during the rest after a vase and returns by
    // itself once DisableCollider raises the flag.
    if (col2d) {
        col2d->isTrigger = coliderStatus;
        col2d->SetEnabled(coliderStatus);
    }
    if (!moving) {
        SetStopAudio(false);
        const Vector3 to = WaypointPosition(wayGoing);
        if (lerp_Modify) {
            lerp_Modify->setDestination(to);
            if (lerp_Modify->onSearchPath) lerp_Modify->onSearchPath();
        }
        FindPath(to);
    }
    if (lerp_Modify && lerp_Modify->remainingDistance() > kArrived && moving) {
        if (!audioPlayed) {
            StartFootsteps();
            audioPlayed = true;
        }
        if (anim) anim->SetBool("moving", true);
        DetermineDirection();
        if (closeToBoss) {
            // The speed test lets the index rise only on the first step of a sprint, as the next
            // line lifts the speed over the limit. The current path is kept, so one way point is
            // skipped: heading for 2, the sprint makes it 3 and the arrival 4.
            if (lerp_Modify->speed < kFlightSprintFrom) ++wayGoing;
            lerp_Modify->speed = kFlightSprint;
        }
    } else if (lerp_Modify && lerp_Modify->reachedEndOfPath && moving) {
        moving = false;
        if (closeToBoss) {
            closeToBoss = false;
            // Back under kFlightSprintFrom, so that the next sprint can raise the index again.
            lerp_Modify->speed = kFlightAfterSprint;
        }
        ++wayGoing;
    }
    // Stands after both places that raise the index, so it is back in range before the step ends.
    // With 5 way points, 5 becomes 0.
    if (wayGoing >= static_cast<int>(waypoints.size())) wayGoing = 0;
}

void LunessaAI::OnTriggerEnter2D(engine::Collider2D& other) {
    // Moved obstacles and broken vases count for every path from now on.
    scene().system<engine::PathfindingService>().Scan();
    // The flag is false during the rest, so one obstacle with several contacts is handled once. In
    // the attack state the touch only refreshes the paths.
    if (other.gameObject().tag() != "dynamic" || stateAtual == StateBoss::Atk || !coliderStatus)
        return;
    coliderStatus = false;
    // Done here as well as in MoveState, so the collider is off at once and not only from the next
    // step.
    if (col2d) {
        col2d->isTrigger = false;
        col2d->SetEnabled(false);
    }
    // Makes MoveState ask for its path again, now over the grid just scanned.
    moving = false;
    StartRoutine(DisableCollider());
    CheckPosVaso(other.transform().position());
}

// Raises only the flag; the collider itself is switched on by MoveState.
engine::Routine LunessaAI::DisableCollider() {
    co_await Seconds(kColliderRestSeconds);
    coliderStatus = true;
}

// Compares the vase's screen position with the middle of the screen. On a screen 1280 wide the
// middle is 640: a vase at 300 is on the left, one at 900 on the right, and one at exactly 640
// changes nothing. Without a game camera the main camera is used.
void LunessaAI::CheckPosVaso(Vector3 position) {
    engine::Camera* view = gm && gm->cam ? gm->cam.get() : engine::Camera::main();
    if (!view) return;
    const float x = view->WorldToScreenPoint(position).x;
    const int half = engine::Application::screenWidth() / 2;
    engine::SceneObject* orvik = playerOrvik.get();
    engine::Animator* orvikAnim = FighterAnimOf(orvik);
    if (!orvikAnim) return;
    if (x < static_cast<float>(half)) {
        auto* pc = orvik->GetComponent<PlayerController>();
        if (pc && pc->presoGrade) {
            // The two flags are written together so that both sides are never set by this method
            // at the same time.
            orvikAnim->SetBool("gradeEsquerda", true);
            orvikAnim->SetBool("gradeDireita", false);
        }
    } else if (x > static_cast<float>(half)) {
        orvikAnim->SetBool("gradeEsquerda", false);
        orvikAnim->SetBool("gradeDireita", true);
    }
}

// After the giant's death she waits out her victory clip, walks to Orvik and starts the ending
// within kStrikeRange of him.
void LunessaAI::DeadState() {
    // Drops an attack trigger still waiting in the animator, which could otherwise play in the
    // middle of the walk.
    if (anim) anim->ResetTrigger("attack");
    if (!moving && playerOrvik && lerp_Modify) {
        lerp_Modify->setDestination(playerOrvik->transform().position());
        if (lerp_Modify->onSearchPath) lerp_Modify->onSearchPath();
    }
    if (distPoint > 0.5f && moving && lerp_Modify) {
        if (anim) anim->SetBool("moving", true);
        if (lerp_Modify->remainingDistance() > kStrikeRange) {
            DetermineDirection();
        } else {
            moving = false;
            if (anim) anim->SetBool("moving", false);
            lerp_Modify->speed = 0.0f;
            SetStopAudio(true);
            // Once: a second walk would run the ending twice.
            if (!endStarted_) {
                endStarted_ = true;
                StartRoutine(EndAnimation());
            }
        }
    }
    // The victory clip goes on until the giant's object is inactive or gone. Only then is the path
    // to Orvik asked for, and not once the ending has begun.
    if (anim && anim->GetCurrentAnimatorStateInfo(0).IsName("Vitoria") &&
        !(bossMedieval && bossMedieval->activeSelf())) {
        anim->SetBool("vitoria", false);
        if (gameObject().activeInHierarchy() && playerOrvik && !endStarted_)
            FindPath(playerOrvik->transform().position());
    }
}

void LunessaAI::Test() { StartRoutine(EndAnimation()); }

// Plays the ending in a fixed order: tutorial text, her exit, cage and gate, the switch buttons,
// then the changes to the scene. Each object is checked before use, so a missing one skips its own
// step and the rest still runs.
engine::Routine LunessaAI::EndAnimation() {
    engine::Analytics::events().LogEvent("Boss", engine::AnalyticsService::kParameterGroupId,
                                         "Boss_1_end");
    GameMaster* master = gm.get();
    Events* events = master ? master->events.get() : nullptr;
    if (master && master->soundController) master->soundController->ChangeMusic(0);
    AppPrefs::SetInt(kTutorialKey, 0);
    if (events) {
        events->CallTutorial(kTutorialKey, true);
        if (events->personagemTutorial) {
            if (auto* image = events->personagemTutorial->GetComponent<engine::Image>())
                image->sprite = events->lunessaTutorial;
        }
        // A text that could not be shown (no panel) never ends: do not wait for it.
        while (gm && gm->events && !gm->events->endText && gm->events->painelTutorialActiveSelf())
            co_await NextFrame();
    }
    co_await Seconds(1.0f);
    if (anim) anim->SetTrigger("saindoLivro");
    co_await Seconds(1.5f);

    // The cage and the gate open.
    if (engine::Animator* orvikAnim = FighterAnimOf(playerOrvik.get())) {
        orvikAnim->SetBool("grade", false);
        orvikAnim->SetTrigger("gradeEnd");
    }
    // This button object carries the boss's padlock, and further down its focus point is enabled
    // too.
    engine::SceneObject* button =
        bossMedievalTrigger ? bossMedievalTrigger->botaoBoss.get() : nullptr;
    if (button) {
        if (auto* padlock = button->GetComponent<CadeadoClass>())
            padlock->StartRoutine(padlock->UnlockItens());
        if (auto* a = button->GetComponentInChildren<engine::Animator>()) a->SetTrigger("desativa");
    }
    if (portao) {
        if (auto* gate = portao->GetComponent<PassagemTrigger>()) gate->MoveBlock();
    }
    co_await Seconds(2.0f);

    // Control goes back, with the switch shown.
    master = gm.get();
    // Read again after the waits, since the game master or its events may have changed or gone in
    // the meantime.
    events = master ? master->events.get() : nullptr;
    if (master && master->changeCharacter) {
        master->changeCharacter->gameObject().SetActive(true);
        if (auto* image = master->changeCharacter->gameObject().GetComponent<engine::Image>())
            image->SetEnabled(true);
    }
    if (events) events->changeScene = false;
    if (engine::Animator* orvikAnim = FighterAnimOf(playerOrvik.get()))
        orvikAnim->SetBool("cantMove", false);
    // Only the picture is hidden here; the object must stay active because this routine still has
    // steps to run.
    if (sprite) sprite->SetEnabled(false);
    engine::Ref<engine::SceneObject> tweenOrvik;
    engine::Ref<engine::SceneObject> tweenLunessa;
    if (master && master->btOrvik && master->btLunessa) {
        // Scaled to nothing before they are activated below, so the buttons do not appear at full
        // size for a moment before growing.
        master->btOrvik->transform().setLocalScale({0, 0, 0});
        master->btLunessa->transform().setLocalScale({0, 0, 0});
        tweenOrvik =
            NightTween::Create(&master->btOrvik->gameObject(), 1.0f,
                               NightTweenParams::New()
                                   .Property(NTPropType::rectTransformScale, Vector3{1, 1, 1})
                                   .Ease(EaseType::BackEaseOut));
        // Starts a tenth of a second after Orvik's and ends at 0.8 of full size. The loop below
        // waits until both tween references are empty; without the buttons they were never set,
        // and it passes at once.
        tweenLunessa = NightTween::Create(
            &master->btLunessa->gameObject(), 1.0f,
            NightTweenParams::New()
                .Property(NTPropType::rectTransformScale, Vector3{0.8f, 0.8f, 0.8f})
                .Ease(EaseType::BackEaseOut)
                .Delay(0.1f));
        master->btOrvik->gameObject().SetActive(true);
        master->btLunessa->gameObject().SetActive(true);
    }
    while (tweenOrvik || tweenLunessa) co_await NextFrame();
    co_await Seconds(0.5f);

    // The end of the fight.
    master = gm.get();
    events = master ? master->events.get() : nullptr;
    if (master && master->changeCharacter) {
        if (engine::Transform* fresh = master->changeCharacter->transform().Find("New"))
            fresh->gameObject().SetActive(true);
        // Switching is enabled only now, after the buttons have finished growing, so the player
        // cannot change character during the scene.
        master->changeCharacter->SetEnabled(true);
    }
    if (triggerCamera) triggerCamera->SetActive(true);
    if (master && master->boundCamera)
        master->boundCamera->StartRoutine(master->boundCamera->ChangeZoom(4.0f, 0.25f));
    if (playerOrvik) {
        if (auto* tilt = playerOrvik->GetComponent<InputAccelerometer>()) tilt->SetEnabled(true);
    }
    if (master && master->btListaLivros) master->btListaLivros->SetEnabled(true);
    if (bossMedievalTrigger && bossMedievalTrigger->pnChaves)
        bossMedievalTrigger->pnChaves->SetActive(true);
    if (events) events->bossMedieval = false;
    if (master && master->targetPlayer) master->targetPlayer->SetActive(true);
    if (button) {
        if (auto* focus = button->GetComponent<FocusPoint>()) focus->SetEnabled(true);
    }
    if (bossMedievalTrigger && bossMedievalTrigger->blockVision) {
        if (auto* block = bossMedievalTrigger->blockVision->GetComponent<BlockAreaTrigger>())
            block->statusBlock = 1;
    }
    if (desactive) desactive->SetActive(false);
    AppPrefs::SetInt(kCompanionWonKey, 1);
    if (master && master->boundCamera) master->boundCamera->focusing = false;
    // These two steps stay last: they remove her figure and switch off the object that owns this
    // routine.
    if (objChildren) scene().Destroy(objChildren.get());
    gameObject().SetActive(false);
}

}  // namespace game

// Binds scene data to the fields by name, on top of those of BossClass. References such as
// `bmClass` and `col2d` are left out because AtkState and Awake look them up.
ORVIK_REGISTER_COMPONENT(game::LunessaAI, "LunessaAI", s) {
    using T = game::LunessaAI;
    s.base("BossClass")
        .field("waypoints", &T::waypoints)
        .field("defaultWaypoint", &T::defaultWaypoint)
        .field("timeDelayAttack", &T::timeDelayAttack)
        .field("coliderStatus", &T::coliderStatus)
        .field("closeToBoss", &T::closeToBoss)
        .field("portao", &T::portao)
        .field("desactive", &T::desactive)
        .field("triggerCamera", &T::triggerCamera)
        .field("bossMedievalTrigger", &T::bossMedievalTrigger)
        .field("wayGoing", &T::wayGoing)
        .field("startDelay", &T::startDelay)
        .field("begin", &T::begin)
        .field("sprite", &T::sprite)
        .method("Test", &T::Test);
}
