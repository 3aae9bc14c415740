/*
 * Runs the stone giant's fight as steps called by BossClass::Resume, with routines for the waits
 * between them. A walk is requested through FindPath, starts when OnPathComplete sets moving, and
 * ends when a step clears moving again. endPhase is shared and changes meaning: in the Start state
 * it marks the opening as begun, it is false during the chase, and from the last strike it marks
 * the walk to deathWaypoint. Hit and the vase trigger put the boss in the Hit state, and HitState
 * then stops it and starts Death when health has run out.
 */
#include "game/characters/BossMedieval.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "game/characters/LunessaAI.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerController.h"

namespace game {

using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

constexpr float kCageReach = 2.0f;
constexpr float kLegDone = 0.1f;
constexpr float kShakeStrength = 1.3f;
constexpr float kWalkOffBoost = 3.0f;
constexpr int kClipStrike = 0;
constexpr int kClipDeath = 1;
constexpr int kClipVase = 2;
constexpr int kClipBattle = 3;
constexpr int kClipStun = 4;  // optional

void ShakeTheHall() {
    GameMaster* master = GameMaster::Instance();
    if (master && master->cameraShake) master->cameraShake->ShakeWithStrength(kShakeStrength);
}

}  // namespace

float BossMedieval::ChaseSpeed(float speed, float distance, float minDist) {
    // With minDist 1, a speed of 3.1 becomes 3.099 at distance 0.5 and 3.101 at distance 2.
    // Crossing the band from 3.0 to 3.25 takes about 250 frames.
    if (distance < minDist && speed > kSlowestChase) return speed - kChaseSpeedStep;
    if (distance >= minDist && speed < kFastestChase) return speed + kChaseSpeedStep;
    return speed;
}

int BossMedieval::NextWaypoint(int companionWayGoing, int count) {
    // With 5 points, 3 gives 2, while 0 gives -1 and so 0 rather than wrapping to 4.
    const int next = companionWayGoing - 1;
    return (next < 0 || next >= count) ? 0 : next;
}

void BossMedieval::Awake() {
    // The base call must come first: it looks for anim, and the sprite is loaded below only when
    // it found none.
    BossClass::Awake();
    health = kStartHealth;
    if (bossClassLunessa) lunessaAI = bossClassLunessa->gameObject().GetComponent<LunessaAI>();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    aiDestination = gameObject().GetComponent<engine::DestinationSetter>();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!anim) {
        const std::string path = "Boss/Sprite_" + gameObject().name();
        std::string error;
        engine::Engine* e = engine::Engine::currentOrNull();
        auto prefab = e ? e->resources().Load<engine::Prefab>(path, error) : nullptr;
        if (prefab) {
            objChildren = engine::Instantiate(prefab, &transform());
            if (objChildren) anim = objChildren->GetComponentInChildren<engine::Animator>(true);
        } else {
            engine::Log::Error("erro " + gameObject().path() + ": BossMedieval has no animator (" +
                               path + ": " + error + ")");
        }
    }
    // Gives DetermineDirection a true starting point; from a zero vector the first delta would be
    // the whole distance from the origin.
    lastPos = transform().position().xy();
}

void BossMedieval::DetermineDirection() {
    const engine::Vector2 now = transform().position().xy();
    delta = now - lastPos;
    lastPos = now;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    angle = PlayerController::FacingAngle(delta);
    if (!anim) return;
    anim->SetFloat("direction", angle);
    if (auto* sr = anim->gameObject().GetComponent<engine::SpriteRenderer>())
        sr->flipX = PlayerController::MirroredAt(angle);
}

// Works on isStopped and canSearch and leaves canMove to Pause and Resume, so coming out of a
// pause doesn't undo a stop.
void BossMedieval::Stop() {
    if (!lerp_Modify) return;
    lerp_Modify->isStopped = true;
    lerp_Modify->canSearch = false;
}

void BossMedieval::Release() {
    if (!lerp_Modify) return;
    lerp_Modify->isStopped = false;
    lerp_Modify->canSearch = true;
}

void BossMedieval::HeadFor(engine::Vector3 point) {
    if (lerp_Modify) {
        lerp_Modify->setDestination(point);
        if (lerp_Modify->onSearchPath) lerp_Modify->onSearchPath();
    }
    // FindPath ignores the call while moving is true, so DeadState can come here in each frame
    // without asking for new paths once the boss is walking.
    FindPath(point);
}

void BossMedieval::PlayOnce(int clip) {
    if (!audioSource || clip < 0 || clip >= static_cast<int>(audioClips.size())) return;
    if (audioClips[static_cast<size_t>(clip)])
        audioSource->PlayOneShot(audioClips[static_cast<size_t>(clip)]);
}

float BossMedieval::LunessaDistance() const {
    if (!aiDestinationLunessaPos) return 0.0f;
    auto* agent = aiDestinationLunessaPos->gameObject().GetComponent<AILerp_Modify>();
    return agent ? agent->remainingDistance() : 0.0f;
}

void BossMedieval::StartState() {
    // StartState runs each frame until the cage is reached, so endPhase keeps StartBattle from
    // being started again.
    if (!endPhase) {
        StartRoutine(StartBattle());
        endPhase = true;
    }
    if (!moving || !lerp_Modify) return;
    lerp_Modify->canMove = true;
    if (anim) anim->SetBool("moving", true);
    DetermineDirection();
    if (lerp_Modify->remainingDistance() >= kCageReach) return;
    // At the cage.
    Stop();
    if (anim) anim->SetTrigger("attack");
    // This class has no AtkState step, so the boss stands here until something else changes
    // stateAtual.
    stateAtual = StateBoss::Atk;
    if (bossClassLunessa) bossClassLunessa->gameObject().SetActive(true);
    if (endPhase) {
        if (audioSource && audioClips.size() > kClipBattle) {
            audioSource->clip = audioClips[kClipBattle];
            audioSource->loop = true;
            audioSource->Play();
        }
        // Must be false before the chase: HitState starts Death only while it is.
        endPhase = false;
    }
    moving = false;
}

engine::Routine BossMedieval::StartBattle() {
    while (anim && !anim->GetCurrentAnimatorStateInfo(0).IsName("Idle")) co_await NextFrame();
    ShakeTheHall();
    co_await Seconds(1.0f);
    if (moving || !playerOrvik) co_return;
    if (aiDestination) aiDestination->target = &playerOrvik->transform();
    const engine::Vector3 orvik = playerOrvik->transform().position();
    if (lerp_Modify) lerp_Modify->setDestination(orvik);
    FindPath(orvik);
    if (lerp_Modify && lerp_Modify->onSearchPath) lerp_Modify->onSearchPath();
}

void BossMedieval::MoveState() {
    if (waypoints.empty()) return;
    if (wayGoing >= static_cast<int>(waypoints.size()) || wayGoing < 0) wayGoing = 0;
    if (!actvVasos) AtivaVasos();
    if (boxCollider && lunessaAI) boxCollider->SetEnabled(lunessaAI->coliderStatus);
    const engine::Ref<engine::Transform>& point = waypoints[static_cast<size_t>(wayGoing)];
    if (!moving && point) {
        Release();
        HeadFor(point->position());
        if (aiDestinationLunessaPos) {
            if (auto* agent = aiDestinationLunessaPos->gameObject().GetComponent<AILerp_Modify>();
                agent && agent->onSearchPath)
                agent->onSearchPath();
        }
    }
    if (!lerp_Modify) return;
    if (lerp_Modify->remainingDistance() > kLegDone && moving) {
        if (anim) anim->SetBool("moving", true);
        DetermineDirection();
        lerp_Modify->speed = ChaseSpeed(lerp_Modify->speed, LunessaDistance(), minDistLunessa);
    } else if (lerp_Modify->reachedEndOfPath && moving) {
        // Clearing moving makes the next frame request the following leg. The target is taken from
        // the companion's current way point, so the boss may skip points.
        moving = false;
        wayGoing =
            NextWaypoint(lunessaAI ? lunessaAI->wayGoing : 0, static_cast<int>(waypoints.size()));
    }
}

void BossMedieval::AtivaVasos() {
    // valueVasos counts up over the whole fight, so the next chase reveals the next vase; with
    // none left the chase goes on without one.
    if (valueVasos < static_cast<int>(vasos.size())) {
        if (engine::SceneObject* vaso = vasos[static_cast<size_t>(valueVasos)].get()) {
            vaso->SetActive(true);
            if (auto* a = vaso->GetComponentInChildren<engine::Animator>()) a->SetTrigger("ativa");
        }
        PlayOnce(kClipVase);
        ++valueVasos;
    }
    if (playerOrvik) {
        if (auto* pc = playerOrvik->GetComponent<PlayerController>(); pc && pc->anim)
            pc->anim->SetBool("gradeEsquerda", true);
    }
    actvVasos = true;
}

void BossMedieval::OnTriggerEnter2D(engine::Collider2D& other) {
    // The Start state is left out so that a collider met on the way to the cage can't break off
    // the opening.
    if (other.gameObject().tag() != "dynamic" || stateAtual == StateBoss::Start) return;
    ShakeTheHall();
    if (engine::Transform* parent = other.transform().parent())
        parent->gameObject().SetActive(false);
    stateAtual = StateBoss::Hit;
    if (anim) anim->SetTrigger("stun");
    PlayOnce(kClipStun);
    if (lunessaAI) {
        lunessaAI->startDelay = true;
        lunessaAI->stateAtual = StateBoss::Atk;
    }
}

void BossMedieval::Hit() {
    if (audioSource) {
        audioSource->clip = nullptr;
        audioSource->loop = false;
    }
    --health;
    if (anim) anim->SetTrigger("hit");
    PlayOnce(kClipStrike);
    // The collider stays off until MoveState sets it again from the companion's coliderStatus.
    if (boxCollider) boxCollider->SetEnabled(false);
    stateAtual = StateBoss::Hit;
    actvVasos = false;
}

void BossMedieval::HitState() {
    Stop();
    if (anim) anim->SetBool("moving", false);
    moving = false;
    // This step runs each frame in the Hit state; setting endPhase makes Death start once. From 4
    // health, the fourth strike gets here with 0.
    if (health <= 0 && !endPhase) {
        endPhase = true;
        StartRoutine(Death());
    }
}

// Runs twice. First with endPhase true, after the last strike: it plays the death cues and enters
// Dead. DeadState then clears endPhase at the way point and starts it again, which switches the
// object off.
engine::Routine BossMedieval::Death() {
    co_await NextFrame();
    if (endPhase) {
        if (anim) {
            if (auto* sr = anim->gameObject().GetComponent<engine::SpriteRenderer>())
                sr->flipX = false;
        }
        PlayOnce(kClipDeath);
        if (anim) anim->SetTrigger("dead");
        waitSomeSeconds_ = StartRoutine(WaitSomeSeconds());
        stateAtual = StateBoss::Dead;
    } else {
        gameObject().SetActive(false);
    }
}

// Serves two callers: IdleState, where it leads to Move after a second, and Death, where endPhase
// is true and it lets the boss walk off, at 6.2 if the chase ended at 3.2.
engine::Routine BossMedieval::WaitSomeSeconds() {
    if (anim) anim->SetBool("moving", false);
    co_await Seconds(1.0f);
    if (endPhase) {
        Release();
        if (lerp_Modify) lerp_Modify->speed += kWalkOffBoost;
        if (anim) anim->SetBool("moving", true);
    } else {
        stateAtual = StateBoss::Move;
    }
}

void BossMedieval::IdleState() {
    // Started every frame in this state; one at a time is enough.
    if (!waitSomeSeconds_) waitSomeSeconds_ = StartRoutine(WaitSomeSeconds());
}

void BossMedieval::DeadState() {
    // The animator's moving flag is the go signal: WaitSomeSeconds sets it a second after Death
    // starts that routine, so the boss doesn't walk before then.
    if (!endPhase || !anim || !anim->GetBool("moving") || !deathWaypoint) return;
    HeadFor(deathWaypoint->position());
    DetermineDirection();
    // moving is checked too, so an end reached on an earlier path doesn't count as arrival.
    if (lerp_Modify && lerp_Modify->reachedEndOfPath && moving) {
        Stop();
        endPhase = false;
        StartRoutine(Death());
    }
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BossMedieval, "BossMedieval", s) {
    using T = game::BossMedieval;
    s.base("BossClass")
        .field("waypoints", &T::waypoints)
        .field("vasos", &T::vasos)
        .field("deathWaypoint", &T::deathWaypoint)
        .field("bossClassLunessa", &T::bossClassLunessa)
        .field("minDistLunessa", &T::minDistLunessa)
        .field("aiDestinationLunessaPos", &T::aiDestinationLunessaPos)
        .field("audioClips", &T::audioClips)
        .field("wayGoing", &T::wayGoing)
        .field("endPhase", &T::endPhase)
        .field("actvVasos", &T::actvVasos)
        .field("valueVasos", &T::valueVasos)
        .method("Hit", &T::Hit);
}
