/*
 * Lures an NPC along the navigation grid to an object. Each Resume step checks that the lure is
 * shown and reachable, keeps a path measurement running and starts a walk when the measured length
 * is in range. MeasurePath delivers its result through OnPathComplete into distObj, which Resume
 * reads on later steps, so a decision rests on the last finished measurement.
 */
#include "game/characters/dinossauroNPC.h"

#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"

ORVIK_REGISTER_COMPONENT(game::dinossauroNPC, "dinossauroNPC", s) {
    using T = game::dinossauroNPC;
    s.field("atraiNPC", &T::atraiNPC).field("minDist", &T::minDist).field("anim", &T::anim);
}

namespace game {

namespace {
constexpr float kDinoAtLure = 0.5f;  // path length at which it stands at its lure
}  // namespace

void dinossauroNPC::Start() {
    pathRequester = gameObject().GetComponent<engine::PathRequester>();
    destinationSetter = gameObject().GetComponent<engine::DestinationSetter>();
    lerp_Modify = gameObject().GetComponent<AILerp_Modify>();
    if (PathPossible()) measuring = StartRoutine(MeasurePath());
}

void dinossauroNPC::OnEnable() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Add(*this, &dinossauroNPC::Resume);
}

void dinossauroNPC::OnDisable() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Remove(*this, &dinossauroNPC::Resume);
}

bool dinossauroNPC::LureShown() const {
    if (!atraiNPC || !atraiNPC->activeInHierarchy()) return false;
    auto* sprite = atraiNPC->GetComponent<engine::SpriteRenderer>();
    // A lure without a sprite counts as shown as long as it is active.
    return !sprite || sprite->enabled();
}

bool dinossauroNPC::PathPossible() const {
    if (!LureShown() || !pathRequester) return false;
    auto* nav = scene().findSystem<engine::PathfindingService>();
    if (!nav) return false;
    // Both positions are first taken to their nearest grid nodes, so neither has to lie exactly on
    // one.
    return nav->IsPathPossible(nav->GetNearest(transform().position()),
                               nav->GetNearest(atraiNPC->transform().position()));
}

engine::Routine dinossauroNPC::MeasurePath() {
    if (!pathRequester || !atraiNPC) co_return;
    // The follower's requester starts every search where the follower last was simulated; a
    // follower that is off has not kept up.
    if (lerp_Modify && !lerp_Modify->enabled())
        lerp_Modify->Teleport(transform().position(), false);
    // The search finishes later, and the callback stores its length. Waiting for IsDone keeps the
    // measuring handle running, which holds Resume back from a second request.
    pathRequester->StartPath(transform().position(), atraiNPC->transform().position(),
                             [this](engine::PathResult& p) { OnPathComplete(p); });
    while (pathRequester && !pathRequester->IsDone()) co_await engine::Wait::NextFrame();
}

void dinossauroNPC::OnPathComplete(engine::PathResult& p) {
    // A failed search leaves distObj at its last value. Before a first success that is infinity,
    // which no minDist exceeds, so no walk starts.
    if (p.error) {
        engine::Log::Debug("erro" + name());
        return;
    }
    distObj = p.GetTotalLength();
}

// Resume has set the target and switched the follower on before this runs. The walk ends by
// switching the follower off again, so the next walk has to enable it anew.
engine::Routine dinossauroNPC::Walk() {
    co_await engine::Wait::Seconds(1.0f);
    if (!lerp_Modify) co_return;
    lerp_Modify->SearchPath();
    if (anim) anim->SetBool("moving", true);
    while (lerp_Modify && !lerp_Modify->reachedEndOfPath) {
        engine::Log::Debug("waiting");
        co_await engine::Wait::EndOfFrame();
    }
    if (lerp_Modify) lerp_Modify->SetEnabled(false);
    if (anim) anim->SetBool("moving", false);
}

// With minDist 7, a path of 5 starts a walk, while 7 is still too far and 0.4 counts as already
// there.
void dinossauroNPC::Resume() {
    if (!PathPossible()) return;
    if (!measuring.running()) measuring = StartRoutine(MeasurePath());
    // One walk at a time, and none once it stands at the lure: a walk started every frame
    // would switch the follower and the walking picture on and off without end.
    if (minDist > distObj && distObj > kDinoAtLure && !walking.running()) {
        // The target is set before the follower is enabled, so it does not start out towards an
        // older one.
        if (destinationSetter) destinationSetter->target = &atraiNPC->transform();
        if (lerp_Modify) lerp_Modify->SetEnabled(true);
        walking = StartRoutine(Walk());
    }
}

}  // namespace game
