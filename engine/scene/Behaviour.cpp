/*
 * Applies changes of the enabled flag through the scene and forwards routine calls to the scene's
 * scheduler, with this behaviour as the owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    SceneObject& o = gameObject();
    // In these cases only the flag changes and the scene is not called.
    if (!o.activeInHierarchy() || !awoken_ || o.scene().building()) return;
    if (value) {
        o.scene().enableBehaviour(*this);
    } else {
        o.scene().disableBehaviour(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    SceneObject& o = gameObject();
    // Only the object's activity counts here, so a disabled behaviour can still start routines;
    // the empty handle returned for an inactive object reads as not running.
    if (!o.activeInHierarchy()) {
        Log::Warning("routine not started: the object '" + o.name() + "' is inactive");
        return {};
    }
    return RoutineHandle(o.scene().routines().Start(*this, std::move(routine)));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    gameObject().scene().routines().Stop(handle.state());
}

void Behaviour::StopAllRoutines() { gameObject().scene().routines().StopAll(*this); }

}  // namespace engine
