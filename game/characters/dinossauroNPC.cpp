#include "game/characters/dinossauroNPC.h"

#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"

ORVIK_REGISTER_COMPONENT(game::dinossauroNPC, "dinossauroNPC", s) {
    using T = game::dinossauroNPC;
    s.field("atraiNPC", &T::atraiNPC).field("minDist", &T::minDist);
}

namespace game {

void dinossauroNPC::Start() {
    pathRequester = gameObject().GetComponent<engine::PathRequester>();
    destinationSetter = gameObject().GetComponent<engine::DestinationSetter>();
    lerp_Modify = gameObject().GetComponent<AILerp_Modify>();
    if (PathPossible()) StartRoutine(MeasurePath());
}

void dinossauroNPC::OnEnable() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Add(*this, &dinossauroNPC::Resume);
}

void dinossauroNPC::OnDisable() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Remove(*this, &dinossauroNPC::Resume);
}

bool dinossauroNPC::PathPossible() const {
    if (!atraiNPC || !pathRequester) return false;
    auto* nav = scene().findSystem<engine::PathfindingService>();
    if (!nav) return false;
    return nav->IsPathPossible(nav->GetNearest(transform().position()),
                               nav->GetNearest(atraiNPC->transform().position()));
}

engine::Routine dinossauroNPC::MeasurePath() {
    if (!pathRequester || !atraiNPC) co_return;
    // The follower's requester starts every search where the follower last was simulated; a
    // follower that is off has not kept up.
    if (lerp_Modify && !lerp_Modify->enabled())
        lerp_Modify->Teleport(transform().position(), false);
    pathRequester->StartPath(transform().position(), atraiNPC->transform().position(),
                             [this](engine::PathResult& p) { OnPathComplete(p); });
    co_await engine::Wait::Until([this] { return !pathRequester || pathRequester->IsDone(); });
}

void dinossauroNPC::OnPathComplete(engine::PathResult& p) {
    if (p.error) {
        engine::Log::Debug("erro" + name());
        return;
    }
    distObj = p.GetTotalLength();
}

engine::Routine dinossauroNPC::Walk() {
    co_await engine::Wait::Seconds(1.0f);
    if (!lerp_Modify) co_return;
    lerp_Modify->SearchPath();
    while (lerp_Modify && !lerp_Modify->reachedEndOfPath) {
        engine::Log::Debug("waiting");
        co_await engine::Wait::EndOfFrame();
    }
    if (lerp_Modify) lerp_Modify->SetEnabled(false);
}

void dinossauroNPC::Resume() {
    if (!PathPossible()) return;
    StartRoutine(MeasurePath());
    if (minDist > distObj) {
        if (destinationSetter) destinationSetter->target = &atraiNPC->transform();
        if (lerp_Modify) lerp_Modify->SetEnabled(true);
        StartRoutine(Walk());
    }
}

}  // namespace game
