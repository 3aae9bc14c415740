/*
 * Re-arms the door on the far side once the active character has finished walking.
 * CallActiveTrigger turns away needless calls and starts the ActiveTrigger routine, which polls
 * ActiveCharacterArrived, switches the paired collider on and then holds this door's actv for a
 * few seconds. Two doors are tied together through actv: the routine clears the flag on its
 * partner and, later, its own.
 */
#include "game/movement/InfosTrigger.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/MoveObjectsUI.h"

namespace game {

using engine::Wait::NextFrame;
using engine::Wait::Seconds;

void InfosTrigger::CallActiveTrigger() {
    if (actv) return;
    if (actveTrigger) {
        auto* pairedTrigger = actveTrigger->GetComponent<engine::BoxCollider2D>();
        if (pairedTrigger != nullptr && pairedTrigger->enabled()) return;
    }
    // Set before the routine starts, so a second call during the wait for arrival is refused.
    actv = true;
    StartRoutine(ActiveTrigger());
}

bool InfosTrigger::ActiveCharacterArrived() const {
    GameMaster* gm = GameMaster::Instance();
    // No master, no active character or no follower counts as not arrived, so ActiveTrigger keeps
    // waiting rather than arming early.
    if (gm == nullptr || !gm->activatedPlayer) return false;
    auto* follower = gm->activatedPlayer->GetComponent<AILerp_Modify>();
    return follower != nullptr && follower->reachedEndOfPath;
}

engine::Routine InfosTrigger::ActiveTrigger() {
    while (!ActiveCharacterArrived()) co_await NextFrame();

    GameMaster* gm = GameMaster::Instance();
    if (gm != nullptr && gm->cameraFade && gm->cameraFade->changeScene && gm->evntClick &&
        gm->evntClick->currentObjectUI) {
        gm->evntClick->currentObjectUI->lockCamera = true;
    }
    if (actveTrigger) {
        if (auto* pairedTrigger = actveTrigger->GetComponent<engine::BoxCollider2D>()) {
            pairedTrigger->SetEnabled(true);
            // Cuts short the partner's own hold: a partner that finished re-arming one second ago
            // would otherwise refuse calls for two more.
            if (auto* paired = actveTrigger->GetComponent<InfosTrigger>()) paired->actv = false;
        }
    }
    co_await Seconds(kRearmHoldSeconds);
    actv = false;
}

ORVIK_REGISTER_COMPONENT(game::InfosTrigger, "InfosTrigger", s) {
    s.field("minCameraPos", &InfosTrigger::minCameraPos)
        .field("maxCameraPos", &InfosTrigger::maxCameraPos)
        .field("changeScene", &InfosTrigger::changeScene)
        .field("changePosition", &InfosTrigger::changePosition)
        .field("noItem", &InfosTrigger::noItem)
        .field("newPosition", &InfosTrigger::newPosition)
        .field("actveTrigger", &InfosTrigger::actveTrigger)
        .field("blackArea", &InfosTrigger::blackArea)
        .field("blackAreaMask", &InfosTrigger::blackAreaMask)
        .field("changeLayer", &InfosTrigger::changeLayer)
        .field("cameraZoom", &InfosTrigger::cameraZoom)
        .method("CallActiveTrigger", &InfosTrigger::CallActiveTrigger);
}

}  // namespace game
