/*
 * Starts and releases a camera focus through the event director, in one of two modes that
 * StartFocus picks by whether the object carries a tilt input. Without one it starts a timed focus
 * directly; with one it only puts Resume on the game master's list, and the focus then follows the
 * tilt. Init fills the shared references at the head of StartFocus, before Resume can be
 * registered.
 */
#include "game/movement/FocusPoint.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/puzzles/InputAccelerometer.h"

namespace game {

namespace {

constexpr float kFocusDepth = -10.0f;

}  // namespace

void FocusPoint::Init() {
    if (init) return;
    init = true;
    gm = GameMaster::Instance();
    if (gm) {
        cam = gm->cam;
        boundCamera = gm->boundCamera;
        cameraFade = gm->cameraFade;
    }
    // Pins the depth, so a z set on focusPos in the scene is overwritten.
    focusPos.z = kFocusDepth;
    inputAccelerometer = gameObject().GetComponent<InputAccelerometer>();
    if (cam) originalZoom = cam->orthographicSize;
}

void FocusPoint::StartFocus() {
    Init();
    if (inputAccelerometer) {
        // gmActivated keeps repeated StartFocus calls from adding Resume twice; DisableFocus
        // clears it, so the watch can be added again.
        if (!gmActivated && gm) {
            gm->Resume.Add(*this, &FocusPoint::Resume);
            gmActivated = true;
        }
        return;
    }
    if (repeat) {
        active = false;
    } else if (active) {
        return;  // a plain focus runs once
    }
    if (gm && gm->events) gm->events->StartRoutine(gm->events->FocusTimed(time_, focusPos));
    active = true;
}

void FocusPoint::DisableFocus() {
    if (gm) gm->Resume.Remove(*this, &FocusPoint::Resume);
    gmActivated = false;
}

void FocusPoint::Resume() {
    if (!inputAccelerometer || !gm || !gm->events) return;
    const float tilt = inputAccelerometer->tilt.x;
    Events& events = *gm->events;
    if (tilt < inputAccelerometer->minRotation || tilt > inputAccelerometer->maxRotation) {
        active = true;
        // repeat is the latch here: true means the focus is released. With a range of -0.3 to 0.3
        // and repeat true beforehand, tilts of 0.4, 0.5 and 0.1 start a focus, nothing, then a
        // release.
        if (repeat) {
            events.StartRoutine(events.Focus(true, focusPos));
            repeat = false;
        }
    } else {
        active = false;
        if (!repeat) {
            events.StartRoutine(events.Focus(false, focusPos));
            repeat = true;
        }
    }
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::FocusPoint, "FocusPoint", s) {
    using T = game::FocusPoint;
    s.field("time_", &T::time_)
        .field("focusPos", &T::focusPos)
        .field("repeat", &T::repeat)
        .field("zoom", &T::zoom)
        .field("minCamPos", &T::minCamPos)
        .field("maxCamPos", &T::maxCamPos)
        .field("active", &T::active)
        .field("init", &T::init)
        .field("gmActivated", &T::gmActivated)
        .field("originalZoom", &T::originalZoom)
        .field("gm", &T::gm)
        .field("cam", &T::cam)
        .field("boundCamera", &T::boundCamera)
        .field("cameraFade", &T::cameraFade)
        .field("inputAccelerometer", &T::inputAccelerometer)
        .method("StartFocus", &T::StartFocus)
        .method("DisableFocus", &T::DisableFocus);
}
