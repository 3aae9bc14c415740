/*
 * Switches a padlock's Tips on or off by the length of the path to playerOrvik. Start finds the
 * references and joins the Resume list; Resume keeps one measurement routine going at a time and
 * applies the last length held in distPlayer. FindPathPlayer asks the seeker for a path and
 * OnPathComplete stores its length, so the distance lags behind the player by at least the
 * half-second delay.
 */
#include "game/guidance/CadeadoActvTips.h"

#include "engine/base/Log.h"
#include "engine/nav/PathResult.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/core/GameMaster.h"
#include "game/guidance/Tips.h"

ORVIK_REGISTER_COMPONENT(game::CadeadoActvTips, "CadeadoActvTips", s) {
    s.field("minDistPlayer", &game::CadeadoActvTips::minDistPlayer);
}

namespace game {

void CadeadoActvTips::Start() {
    gm = GameMaster::Instance();
    if (gm) {
        if (!playerOrvik) playerOrvik = gm->playerOrvik;
        if (!playerLunessa) playerLunessa = gm->playerLunessa;
    }
    seeker = gameObject().GetComponent<engine::PathRequester>();
    tips = gameObject().GetComponent<Tips>();
    if (!seeker)
        engine::Log::Error("CadeadoActvTips " + gameObject().path() +
                           ": no PathRequester on the padlock; its hint is never offered");
    init = true;
    if (gm) gm->Resume.Add(*this, &CadeadoActvTips::Resume);
    if (minDistPlayer > 0.0f && ReachablePlayer()) measurement = StartRoutine(FindPathPlayer());
}

void CadeadoActvTips::OnEnable() {
    // Until Start has run, init is false and gm may be empty, so Start does the first registration
    // and later enablings do it here.
    if (init && gm) gm->Resume.Add(*this, &CadeadoActvTips::Resume);
}

void CadeadoActvTips::OnDisable() {
    if (gm) gm->Resume.Remove(*this, &CadeadoActvTips::Resume);
    if (measurement) StopRoutine(measurement);
    // The callback of a pending path holds a bare this, so the request is cancelled along with the
    // routine that waits for it.
    if (seeker) seeker->CancelCurrentPathRequest();
}

bool CadeadoActvTips::ReachablePlayer() const {
    if (!playerOrvik) return false;
    auto* service = scene().findSystem<engine::PathfindingService>();
    if (!service) return false;
    const engine::NodeIndex fromPadlock = service->GetNearest(transform().position());
    const engine::NodeIndex fromPlayer = service->GetNearest(playerOrvik->transform().position());
    return service->IsPathPossible(fromPadlock, fromPlayer);
}

engine::Routine CadeadoActvTips::FindPathPlayer() {
    co_await engine::Wait::Seconds(kMeasureDelaySeconds);
    // The player may have moved during the delay, so reachability is checked again.
    if (ReachablePlayer() && seeker && playerOrvik) {
        seeker->StartPath(transform().position(), playerOrvik->transform().position(),
                          [this](engine::PathResult& p) { OnPathComplete(p); });
        co_await engine::Wait::Until([this] { return !seeker || seeker->IsDone(); });
    }
    measurement.reset();
}

void CadeadoActvTips::OnPathComplete(engine::PathResult& p) {
    if (p.error) {
        engine::Log::Debug("erro " + name());
        return;
    }
    distPlayer = p.GetTotalLength();
}

void CadeadoActvTips::Resume() {
    if (minDistPlayer <= 0.0f || !enabled()) return;
    if (ReachablePlayer()) {
        if (!measurement.running()) measurement = StartRoutine(FindPathPlayer());
        // distPlayer starts at the largest float, so the hint stays off until a path has been
        // measured. With minDistPlayer 5, a length of 4.9 switches it on and a length of 5 does
        // not.
        if (tips) tips->SetEnabled(distPlayer < minDistPlayer);
    } else if (tips) {
        tips->SetEnabled(false);
    }
}

}  // namespace game
