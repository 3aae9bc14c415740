#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/progression/UiWorldButton.h"
#include "tests/game/movement/player/PlayerScene.h"
#include "tests/support/GameSceneTest.h"

namespace directortest {

// Two worlds on one open floor of 24 x 12 (ground on layer 8, outside the world roots): the hub
// (/Hub, WORLD Van) with a group-alpha overlay and its arrival point at (-6, 0), and /WorldA
// (WORLD Medieval) with its arrival point at (6, 0). The game master, the director, the tap
// detection, both characters as the content builds them, the camera rig with its fade and the
// camera with its shaker, and one world button per world under /Buttons. Extra objects go
// after them.
inline std::string DirectorJson(const std::string& extra = "") {
    return R"({
  "settings": { "navigation": { "centre": [0, 0], "width": 48, "depth": 24, "nodeSize": 0.5,
                                "obstacleLayerMask": 1024 } },
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "targetPlayer": "/WalkTarget", "playerOrvik": "/Orvik",
          "playerLunessa": "/Lunessa", "cam": "/CameraRig/Camera",
          "worlds": ["/WorldA", null, null, null, null, "/Hub"],
          "startPosVan": "/Hub/Hub_Respawn", "startPosVanTarget": "/Hub/Hub_Respawn" },
        { "type": "Events" }, { "type": "EventClick" }, { "type": "SoundController" } ] },
    { "name": "Ground", "layer": 8,
      "components": [ { "type": "BoxCollider2D", "size": [24, 12], "isTrigger": true } ] },
    { "name": "Hub", "children": [
        { "name": "Hub_Respawn", "position": [-6, 0, 0] },
        { "name": "Overlay", "components": [ { "type": "CanvasGroup" } ] } ] },
    { "name": "WorldA", "children": [ { "name": "Respawn", "position": [6, 0, 0] } ] },
    { "name": "Loose" },
    { "name": "Buttons", "children": [
        { "name": "Medieval", "components": [
            { "type": "UiWorldButton", "worldButton": "Medieval", "posWorld": "/WorldA/Respawn" } ] },
        { "name": "Van", "components": [
            { "type": "UiWorldButton", "worldButton": "Van", "posWorld": "/Hub/Hub_Respawn" } ] },
        { "name": "NoRoot", "components": [
            { "type": "UiWorldButton", "worldButton": "Medieval", "posWorld": "/Loose" } ] } ] },
    { "name": "WalkTarget", "tag": "playerTarget", "layer": 13,
      "components": [ { "type": "TargetMover_Touch", "mask": 256, "onlyOnDoubleClick": true },
                      { "type": "SpriteRenderer" },
                      { "type": "Animator", "controller": "anim/walk_target" } ] },
    )" + playertest::CharacterJson("Orvik", "orvik") +
           ",\n" + playertest::CharacterJson("Lunessa", "lunessa") + R"(,
    { "name": "CameraRig", "components": [
        { "type": "BoundCamera", "smoothTimeX": 0.3, "smoothTimeY": 0.3, "bounds": false,
          "modValueCamera": 1.5, "movementThreshold": 1 },
        { "type": "CameraFade" } ],
      "children": [ { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                      "components": [ { "type": "Camera", "orthographicSize": 4 },
                                      { "type": "CameraShaker" } ] } ] })" +
           extra + R"(
  ]
})";
}

class DirectorRoom : public testsupport::GameSceneTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadRoom(1280, 720, DirectorJson(ExtraObjects())));
        events = gm->events.get();
        fade = gm->cameraFade.get();
        ASSERT_TRUE(events && fade);
        orvik = gm->playerOrvik.get();
        follower = orvik->GetComponent<game::AILerp_Modify>();
        mover = gm->targetPlayer->GetComponent<game::TargetMover_Touch>();
        AimThrough(gm->cam.get());
    }
    virtual std::string ExtraObjects() const { return ""; }

    // The scene's own fade-in (1 s, then 2 s) is over and the game runs.
    void StartRunning() {
        ResumeAfterFirstFrame();
        h.Advance(3.2f);
    }
    engine::SceneObject* Obj(const char* path) { return h.scene().Find(path, true); }
    engine::Vector3 Feet() const { return orvik->transform().position(); }
    engine::Vector3 Target() const { return gm->targetPlayer->transform().position(); }
    // Steps until `done` holds, at most `seconds`; false if it never did.
    template <class F>
    bool StepUntil(F done, float seconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(seconds / h.dt()); ++i) {
            if (done()) return true;
            h.Step();
        }
        return done();
    }
    size_t Logged(const std::string& fragment) {
        size_t n = 0;
        for (auto& e : h.log().entries())
            if (e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    game::Events* events = nullptr;
    game::CameraFade* fade = nullptr;
    engine::SceneObject* orvik = nullptr;
    game::AILerp_Modify* follower = nullptr;
    game::TargetMover_Touch* mover = nullptr;
};

}  // namespace directortest
