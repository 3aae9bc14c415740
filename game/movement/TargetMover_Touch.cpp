/*
 * Turns the first touch into a new walk target and follows the resulting walk to its end. A Resume
 * step filters the touch, a point test finds the collider under it, and MoveTargetTo applies the
 * distance rules before it moves the target and asks the followers for paths. WaitEndPath then
 * runs beside those steps and reads the "click" flag that Resume sets on the animator, so the
 * marker's end animation waits for both the arrival and the lifted finger. Start has to fill the
 * camera and the follower lists before a touch can have any effect.
 */
#include "game/movement/TargetMover_Touch.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/NavFollower.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"

namespace game {

using engine::Input;
using engine::Physics2D;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using engine::Wait::NextFrame;

namespace {

// Depth is left out because the target may lie at z 0 or at a collider's depth, and that
// difference must not count as walking distance.
float PlaneDistance(Vector3 a, Vector3 b) { return Vector2::Distance(a.xy(), b.xy()); }

}  // namespace

void TargetMover_Touch::Awake() {
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr) {
        engine::Log::Error("TargetMover_Touch on " + gameObject().path() +
                           ": no GameMaster in the scene, taps will not walk");
        return;
    }
    master->Resume.Add(*this, &TargetMover_Touch::Resume);
}

void TargetMover_Touch::Start() {
    cam = engine::Camera::main();
    gm = GameMaster::Instance();
    anim = gameObject().GetComponent<engine::Animator>();
    if (!eventSystem) eventSystem = engine::EventSystem::current();
    // Cleared first, so that running this again would not list an agent twice. AILerp_Modify
    // followers are skipped because the characters' own are kept in ais3 and search by themselves;
    // listed here too, they would be asked twice per move.
    ais2.clear();
    for (engine::NavFollower* agent : scene().FindObjectsOfType<engine::NavFollower>()) {
        if (dynamic_cast<AILerp_Modify*>(agent) != nullptr) continue;
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(agent)) ais2.emplace_back(behaviour);
    }
    ais3.clear();
    if (gm) {
        for (const auto& player : {gm->playerOrvik, gm->playerLunessa}) {
            // A character without this follower adds a null entry, which is why the loops over
            // ais3 test each one.
            if (player) ais3.emplace_back(player->GetComponent<AILerp_Modify>());
        }
    }
}

engine::Transform& TargetMover_Touch::targetTransform() const {
    return target ? *target : transform();
}

bool TargetMover_Touch::MarkerClick() const { return anim && anim->GetBool("click"); }

// The subscription is made in Awake and not on enabling, so an inactive marker is filtered out
// here. The decision taken when a touch begins holds for that whole touch: a finger put down on a
// button and then dragged into the world still finds notUI false, and its Moved steps return
// early.
void TargetMover_Touch::Resume() {
    if (!gameObject().activeInHierarchy()) return;
    if (!onlyOnDoubleClick || !cam || Input::touchCount() == 0) return;
    const engine::Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        if (eventSystem && eventSystem->IsPointerOverGameObject(touch.fingerId)) {
            notUI = false;
            return;
        }
        notUI = true;
    } else if (!notUI) {
        return;
    }
    // Moved re-aims as well as Began, so the target follows a dragged finger. A finger held still
    // changes nothing and leaves "click" set.
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) {
        UpdateTargetPosition();
        if (anim) anim->SetBool("click", true);
    } else if (touch.phase == TouchPhase::Ended) {
        notUI = false;
        if (anim) anim->SetBool("click", false);
    }
}

void TargetMover_Touch::UpdateTargetPosition() {
    if (use2D) {
        UpdateTargetPosition2D();
    } else {
        UpdateTargetPosition3D();
    }
}

void TargetMover_Touch::UpdateTargetPosition2D() {
    if (eventSystem && eventSystem->IsPointerOverGameObject()) return;
    if (!cam) return;
    const Vector3 world = cam->ScreenToWorldPoint(Input::mousePosition());
    // With a zero direction the ray tests just the point under the pointer. If no collider of
    // `mask` is there, the tap has no effect.
    const engine::RaycastHit2D hit =
        Physics2D::Raycast(world.xy(), {0, 0}, Physics2D::Infinity, mask);
    if (!hit) return;
    const engine::SceneObject& hitObject = hit.collider->gameObject();
    if (hitObject.CompareTag("dynamic")) return;  // an item: the tap detection takes it
    const engine::SceneObject* tapped = nullptr;
    // Padlocks and books are handed on so that MoveTargetTo can apply its radius rule; any other
    // collider gives null and meets the minimum move alone.
    if (hitObject.CompareTag("cadeado") || hitObject.CompareTag("livroWorld")) tapped = &hitObject;
    MoveTargetTo({world.x, world.y, 0}, tapped);
}

// The engine has 2D colliders only: the ray from the orthographic camera through the pointer
// meets them as flat shapes at their object's depth, the nearest one first.
void TargetMover_Touch::UpdateTargetPosition3D() {
    if (eventSystem && eventSystem->IsPointerOverGameObject()) return;
    if (!cam) return;
    const Vector3 world = cam->ScreenToWorldPoint(Input::mousePosition());
    const engine::RaycastHit2D hit =
        Physics2D::Raycast(world.xy(), {0, 0}, Physics2D::Infinity, mask);
    if (!hit) return;
    MoveTargetTo({world.x, world.y, hit.collider->transform().position().z}, nullptr);
}

void TargetMover_Touch::MoveTargetTo(Vector3 newPosition, const engine::SceneObject* tapped) {
    engine::Transform& walkTarget = targetTransform();
    // A target at (1, 1) and a tap at (1.1, 1.1) are about 0.14 apart, within 0.2, so nothing is
    // planned again. A padlock tap 0.8 from the target passes this test, yet stops at the next one
    // if the target is already 1.5 from the padlock.
    if (PlaneDistance(newPosition, walkTarget.position()) <= kMinMove) return;
    // The walk towards that padlock or book is already planned.
    if (tapped != nullptr && PlaneDistance(walkTarget.position(), tapped->transform().position()) <
                                 kTappedObjectRadius) {
        return;
    }
    walkTarget.setPosition(newPosition);

    for (const auto& agent : ais2) {
        if (agent && agent->gameObject().activeInHierarchy()) RequestAgentPath(*agent);
    }
    for (const auto& follower : ais3) {
        if (!follower || !follower->gameObject().activeInHierarchy()) continue;
        follower->canMove = true;
        follower->SearchPath();
        // One handle serves both followers, so an earlier watcher is stopped before the next
        // starts. With both characters active, the walk of the second one is the one watched.
        if (waitCoroutine) StopRoutine(waitCoroutine);
        waitCoroutine = StartRoutine(WaitEndPath(&follower->gameObject()));
    }
}

// Agents are stored as Behaviour, so the cast recovers the follower interface here. Without a
// PathRequester on the same object nothing is sent, and the agent's onSearchPath callback is not
// run either.
void TargetMover_Touch::RequestAgentPath(engine::Behaviour& agent) {
    auto* follower = dynamic_cast<engine::NavFollower*>(&agent);
    auto* requester = agent.gameObject().GetComponent<engine::PathRequester>();
    if (follower == nullptr || requester == nullptr) return;
    if (follower->onSearchPath) follower->onSearchPath();
    requester->StartPath(agent.transform().position(), follower->destination());
}

// Placing by code skips the minimum move but still needs a collider of `mask` at the point,
// otherwise nothing changes. No new watcher is started, and the stopped one can no longer fire
// "endClick", so the animator is rebound instead.
void TargetMover_Touch::UpdatePosition(Vector3 position) {
    const engine::RaycastHit2D hit =
        Physics2D::Raycast(position.xy(), {0, 0}, Physics2D::Infinity, mask);
    if (!hit) return;
    transform().setPosition({position.x, position.y, 0});
    for (const auto& agent : ais2) {
        if (agent) RequestAgentPath(*agent);
    }
    for (const auto& follower : ais3) {
        if (follower) follower->SearchPath();
    }
    if (waitCoroutine) StopRoutine(waitCoroutine);
    if (anim) anim->Rebind();
}

// Both positions are first mapped to their nearest graph node, so a point off the grid is judged
// by its closest node. Without a pathfinding service the answer is false, which WaitEndPath treats
// as an unreachable target.
bool TargetMover_Touch::ReachablePlayer(const engine::SceneObject& playerObj) const {
    auto* service = scene().findSystem<engine::PathfindingService>();
    if (service == nullptr) return false;
    const engine::NodeIndex fromTarget = service->GetNearest(targetTransform().position());
    const engine::NodeIndex fromPlayer = service->GetNearest(playerObj.transform().position());
    return service->IsPathPossible(fromTarget, fromPlayer);
}

// Runs across many frames, during which the character or its follower may be destroyed; the
// references are therefore tested again after waiting.
engine::Routine TargetMover_Touch::WaitEndPath(engine::Ref<engine::SceneObject> playerObj) {
    if (!playerObj) co_return;
    auto* setter = playerObj->GetComponent<engine::DestinationSetter>();
    engine::Ref<AILerp_Modify> follower =
        setter != nullptr ? dynamic_cast<AILerp_Modify*>(setter->follower()) : nullptr;
    co_await NextFrame();
    if (!follower) co_return;

    while (follower && !follower->hasPath()) co_await NextFrame();
    if (!follower || !playerObj) co_return;

    if (!ReachablePlayer(*playerObj)) {
        if (anim) {
            anim->SetTrigger("endClick");
            anim->SetBool("click", false);
        }
    } else {
        // The new path has not been taken up while nothing remains of the old one.
        while (follower && follower->remainingDistance() <= 0.01f) co_await NextFrame();
        // Arrival alone does not end the wait: "click" must be off too, so a character that has
        // caught up with a held finger stays watched. The wait also ends when the target becomes
        // unreachable on the way.
        while (follower && !(follower->reachedEndOfPath && !MarkerClick())) {
            co_await NextFrame();
            if (!playerObj || !ReachablePlayer(*playerObj)) break;
        }
    }
    // After such a break the finger may still be down; "click" is then true and "endClick" is not
    // fired.
    const bool click = MarkerClick();
    if (!click && anim) anim->SetTrigger("endClick");
    engine::Log::Debug(std::string("TargetMover_Touch: walk watched to its end, click ") +
                      (click ? "True" : "False"));
}

ORVIK_REGISTER_COMPONENT(game::TargetMover_Touch, "TargetMover_Touch", s) {
    s.field("mask", &TargetMover_Touch::mask)
        .field("target", &TargetMover_Touch::target)
        .field("eventSystem", &TargetMover_Touch::eventSystem)
        .field("onlyOnDoubleClick", &TargetMover_Touch::onlyOnDoubleClick)
        .field("use2D", &TargetMover_Touch::use2D)
        .method("UpdateTargetPosition", &TargetMover_Touch::UpdateTargetPosition);
}

}  // namespace game
