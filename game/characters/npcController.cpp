/*
 * Walks an NPC to a target when it is sent, then leaves it eating or talking there and saves that.
 * ActiveNPC waits for an open path and starts the walk; WaitPathComplete ends it, picks the final
 * state and saves. Meanwhile Resume turns the movement into direction, flip and speed, and
 * PauseStep freezes it. The flag canMove marks a walk under way and lets OnEnable take it up
 * again; otherAnimation chooses eating over tips.
 */
#include "game/characters/npcController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "game/characters/NpcVisual.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/CadeadoActvTips.h"
#include "game/guidance/Tips.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/puzzles/CadeadoClass.h"

ORVIK_REGISTER_COMPONENT(game::npcController, "npcController", s) {
    using T = game::npcController;
    s.field("anim", &T::anim)
        .field("posLocal", &T::posLocal)
        .field("otherAnimation", &T::otherAnimation)
        .field("tips", &T::tips);
}

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kWalkerPosSuffix = "_posNPC_";
constexpr const char* kWalkerEatingSuffix = "_otherAnim_";
constexpr float kWalkerFocusSeconds = 2.0f;
constexpr float kWalkerRadToDeg = 57.29577951308232f;
// An eating clip of no length would replay its sound every frame.
constexpr float kShortestEatingLoop = 0.1f;
constexpr int kWalkerEatEffect = 0;
constexpr int kWalkerTalkEffect = 1;

}  // namespace

void npcController::Init() {
    init = true;
    gm = GameMaster::Instance();
    SceneObject& self = gameObject();
    lerp_Modify = self.GetComponent<AILerp_Modify>();
    destinationSetter = self.GetComponent<engine::DestinationSetter>();
    pathRequester = self.GetComponent<engine::PathRequester>();
    boxCollider = self.GetComponent<engine::BoxCollider2D>();
    audioScript = self.GetComponent<PlayerAudioScript>();
    if (!tips) tips = self.GetComponent<Tips>();
    cadeadoActvTips = self.GetComponent<CadeadoActvTips>();
    if (lerp_Modify) {
        // Resume gives this speed back while the NPC moves. Init must not run twice, since a
        // second pass would read the zero set below and the NPC would never walk again.
        speed = lerp_Modify->speed;
        lerp_Modify->speed = 0.0f;  // it stands until sent
    }
}

void npcController::Start() {
    if (!init) Init();
}

void npcController::OnEnable() {
    if (!init) Init();
    if (!anim) {
        if (SceneObject* v = CreateNpcVisual(gameObject())) {
            objChildren = v;
            anim = v->GetComponentInChildren<engine::Animator>(true);
        }
    }
    // A visual made here keeps its sprite somewhere below the child; with an animator from the
    // scene the sprite is looked for on the animator's own object.
    if (objChildren) {
        spriteRenderer = objChildren->GetComponentInChildren<engine::SpriteRenderer>(true);
    } else if (anim) {
        spriteRenderer = anim->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (!gm) gm = GameMaster::Instance();
    if (gm) {
        gm->Resume.Add(*this, &npcController::Resume);
        gm->Pause.Add(*this, &npcController::PauseStep);
    }
    // Load comes after the visual, because the eating state can be restored only once there is an
    // animator.
    Load();
    // Switched off in mid-walk, the NPC still has canMove set, so the wait for the path's end and
    // the footsteps are started again.
    if (canMove) {
        SetTipsEnabled(false);
        StartRoutine(WaitPathComplete());
        StartFootsteps();
    }
}

void npcController::OnDisable() {
    // Only a child made by OnEnable is destroyed. An animator set in the scene stays in place.
    if (anim && objChildren) {
        engine::Destroy(objChildren.get());
        objChildren.reset();
        anim.reset();
    }
    spriteRenderer.reset();
    if (GameMaster* master = GameMaster::Instance()) {
        master->Resume.Remove(*this, &npcController::Resume);
        master->Pause.Remove(*this, &npcController::PauseStep);
    }
    playAudioLoop.reset();
    footsteps.reset();
}

// Without a target or a pathfinding service this is false, which keeps ActiveNPC waiting.
bool npcController::Reachable() const {
    if (!direction) return false;
    auto* nav = scene().findSystem<engine::PathfindingService>();
    if (!nav) return false;
    return nav->IsPathPossible(nav->GetNearest(transform().position()),
                               nav->GetNearest(direction->position()));
}

void npcController::SetTipsEnabled(bool on) {
    if (cadeadoActvTips) cadeadoActvTips->SetEnabled(on);
    if (tips) tips->SetEnabled(on);
}

void npcController::StartFootsteps() {
    if (!audioScript) return;
    // Arrival sets stopAudio, so it is cleared before each start. The handle check keeps a second
    // footstep routine from running over the first.
    audioScript->stopAudio = false;
    if (!footsteps.running()) footsteps = audioScript->StartRoutine(audioScript->PlayPassos());
}

// Tips go off first, so it does not talk on the way. The components are enabled and the follower
// placed before the wait for an open path, but canMove and the walking picture come after it, so a
// blocked NPC stands still.
engine::Routine npcController::ActiveNPC(engine::Ref<engine::Transform> target) {
    if (!init) Init();
    SetTipsEnabled(false);
    direction = target;
    if (!target) {
        engine::Log::Error("npcController.ActiveNPC(" + gameObject().path() +
                           "): sent to nothing; it stays where it is");
        co_return;
    }
    if (destinationSetter) {
        destinationSetter->target = target;
        destinationSetter->SetEnabled(true);
    }
    if (boxCollider) boxCollider->SetEnabled(true);
    if (pathRequester) pathRequester->SetEnabled(true);
    if (lerp_Modify) {
        lerp_Modify->SetEnabled(true);
        // A follower that never ran yet would search from where it last was simulated.
        lerp_Modify->Teleport(transform().position(), false);
    }
    // A closed passage may stand in the way until another padlock opens.
    while (!Reachable()) co_await engine::Wait::EndOfFrame();
    if (destinationSetter) destinationSetter->target = target;
    if (lerp_Modify) lerp_Modify->SearchPath();
    canMove = true;
    if (anim) anim->SetBool("moving", true);
    StartFootsteps();
    // The end of the path is first checked a second after the search was requested.
    co_await engine::Wait::Seconds(1.0f);
    StartRoutine(WaitPathComplete());
}

// Runs for a fresh walk and for one resumed by OnEnable. It holds until the follower reports the
// end of its path, then settles the NPC.
engine::Routine npcController::WaitPathComplete() {
    while (!lerp_Modify || !lerp_Modify->reachedEndOfPath) {
        // A visual made anew in mid-walk may have "moving" off, and Resume would then hold the
        // speed at zero.
        if (anim && !anim->GetBool("moving")) anim->SetBool("moving", canMove);
        co_await engine::Wait::EndOfFrame();
    }
    // 1.
    if (lerp_Modify) lerp_Modify->SetEnabled(false);
    canMove = false;
    if (audioScript) audioScript->stopAudio = true;
    // 2., 3.
    if (anim) anim->SetBool("moving", false);
    if (otherAnimation) {
        if (anim) anim->SetBool("otherAnim", true);
        PlayEffectLoop(kWalkerEatEffect);
    } else {
        SetTipsEnabled(true);
    }
    // 4.
    RescanNpcGraph(gameObject());
    engine::Log::Debug("complete");
    // Taken before Save, which writes posLocal and not the transform.
    posLocal = transform().localPosition();
    Save();
}

void npcController::PlayEffectLoop(int i) {
    if (playAudioLoop.running()) return;
    playAudioLoop = StartRoutine(LoopEating(i));
}

// The animator needs time to enter the eating state, and the length read before that would belong
// to another clip. The sound then restarts once per clip length: every 2 seconds for a 2-second
// clip, every 0.1 for one of no length.
engine::Routine npcController::LoopEating(int i) {
    while (!anim || !anim->GetCurrentAnimatorStateInfo(0).IsTag("otherAnim"))
        co_await engine::Wait::EndOfFrame();
    engine::AudioSource* source = audioScript ? audioScript->sourceEfeitos.get() : nullptr;
    if (source && i >= 0 && i < static_cast<int>(audioScript->efeitos.size()) &&
        audioScript->efeitos[static_cast<size_t>(i)]) {
        source->clip = audioScript->efeitos[static_cast<size_t>(i)];
    }
    const float length = anim->GetCurrentAnimatorStateInfo(0).length;
    engine::Log::Debug(name() + " eating loop " + std::to_string(length) + " s");
    while (gameObject().activeInHierarchy()) {
        if (source && source->clip) source->Play();
        co_await engine::Wait::Seconds(std::max(length, kShortestEatingLoop));
    }
}

void npcController::Resume() {
    if (!anim) return;
    // 1. In front of the player standing behind it, sorted with the player otherwise.
    if (spriteRenderer && gm && gm->activatedPlayer) {
        const bool playerHigher =
            gm->activatedPlayer->transform().position().y > transform().position().y;
        spriteRenderer->sortingLayerName = playerHigher ? "npc" : "player";
    }
    // 2.
    if (anim->speed <= 0.0f) {
        // Zero speed is the mark PauseStep leaves, so the first step after a pause sets both the
        // animator and the follower going again.
        anim->speed = 1.0f;
        if (lerp_Modify) lerp_Modify->canMove = true;
    }
    // 3.
    if (anim->GetBool("moving")) {
        const engine::Vector3 p = transform().position();
        const engine::Vector2 here{p.x, p.y};
        delta = here - lastPos;
        lastPos = here;
        if (delta.x != 0.0f || delta.y != 0.0f) {
            // The half turn brings the angle to 0 to 360. Moving right gives 180 and no flip, up
            // gives 270 and no flip, left gives 360 and down-left 45, which both flip the sprite.
            // Without movement the last direction stays.
            angle = std::atan2(delta.y, delta.x) * kWalkerRadToDeg + 180.0f;
            anim->SetFloat("direction", angle);
            if (spriteRenderer)
                spriteRenderer->flipX = (angle > 0.0f && angle < 67.0f) || angle > 292.0f;
        }
        if (lerp_Modify) lerp_Modify->speed = speed;
    } else if (lerp_Modify) {
        lerp_Modify->speed = 0.0f;
    }
    // 4.
    if (!tips) return;
    // The sound plays once per showing, since playedAudio clears when the balloon goes. The camera
    // focus comes with the first showing and is not repeated while this component lives.
    const bool talk = tips->BalloonShown();
    anim->SetBool("talk", talk);
    if (talk && audioScript && !playedAudio) {
        if (!focusOnce) {
            focusOnce = true;
            if (gm && gm->events)
                gm->events->StartRoutine(
                    gm->events->FocusTimed(kWalkerFocusSeconds, transform().position()));
        }
        audioScript->PlayEffect(kWalkerTalkEffect);
        playedAudio = true;
    } else if (!talk) {
        playedAudio = false;
    }
}

// Stops the picture and the follower but leaves canMove and "moving" alone, so the walk goes on
// where it stopped.
void npcController::PauseStep() {
    if (!init) Init();
    if (!anim) return;
    anim->speed = 0.0f;
    if (lerp_Modify) lerp_Modify->canMove = false;
}

void npcController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Touching a padlock on arrival is what makes WaitPathComplete choose eating; leaving its area
    // on the way takes the choice back.
    if (other.gameObject().GetComponent<CadeadoClass>()) otherAnimation = true;
}

void npcController::OnTriggerExit2D(engine::Collider2D& other) {
    SceneObject& obj = other.gameObject();
    // A padlock that switches its area off once opened has not been left: the NPC still
    // stands on it.
    if (obj.GetComponent<CadeadoClass>() && other.enabled() && obj.activeInHierarchy()) {
        otherAnimation = false;
        if (anim) anim->SetBool("otherAnim", false);
    }
    // Leaving an area with this tag rebuilds the grid in mid-walk.
    if (obj.CompareTag("updatePath")) {
        RescanNpcGraph(gameObject());
        engine::Log::Debug("path updated");
    }
}

void npcController::Save() {
    AppPrefs::SetPosition(name() + kWalkerPosSuffix, posLocal);
    // The name stored under itself is the mark that Load looks for; without it nothing is
    // restored.
    AppPrefs::SetString(name(), name());
    if (otherAnimation) AppPrefs::SetInt(name() + kWalkerEatingSuffix, 1);
}

void npcController::Load() {
    if (!init) Init();
    if (!AppPrefs::HasKey(name())) return;
    // Eating is restored with its sound loop and with the tips off, as an arrival at a padlock
    // leaves it.
    if (anim && AppPrefs::GetInt(name() + kWalkerEatingSuffix) == 1 &&
        gameObject().activeInHierarchy()) {
        otherAnimation = true;
        anim->SetBool("otherAnim", true);
        PlayEffectLoop(kWalkerEatEffect);
        SetTipsEnabled(false);
    }
    transform().setLocalPosition(posLocal);
}

}  // namespace game
