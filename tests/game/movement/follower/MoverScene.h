#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/PhysicsObstacleSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/TargetMover_Touch.h"
#include "tests/support/GameSceneTest.h"

namespace movementtest {

// An 800 x 600 screen over a room of 13.3 x 10 units (camera size 5 at the origin, 60 pixels a
// unit). Ground on layer 8 everywhere above y = -4; a padlock at (3, 0) and an item at (-3, 0),
// also on layer 8; a wall on layer 10 at x = 6 that cuts off the right edge; a 100 x 100 button
// on the canvas over world (5, 3.3). The walk target at (1, 1) carries the mover and the
// marker's animator; Orvik stands at the origin, Lunessa beside him (deactivated when the game
// master first runs).
inline const char* kMoverRoom = R"({
  "settings": { "navigation": { "centre": [0, 0], "width": 28, "depth": 20, "nodeSize": 0.5,
                                "obstacleLayerMask": 1024 } },
  "objects": [
    { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                        { "type": "GraphicRaycaster" } ],
      "children": [ { "name": "Button", "components": [
        { "type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [300, 200] },
        { "type": "Image" } ] } ] },
    { "name": "Ground", "layer": 8, "position": [0, 3, 0],
      "components": [ { "type": "BoxCollider2D", "size": [40, 14], "isTrigger": true } ] },
    { "name": "Padlock", "tag": "cadeado", "layer": 8, "position": [3, 0, -1],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true } ] },
    { "name": "Apple", "tag": "dynamic", "layer": 8, "position": [-3, 0, -1],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
    { "name": "Wall", "layer": 10, "position": [6, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [0.5, 40] } ] },
    { "name": "Target", "tag": "playerTarget", "position": [1, 1, 0],
      "components": [ { "type": "TargetMover_Touch", "mask": 256, "onlyOnDoubleClick": true,
                        "eventSystem": "/EventSystem#EventSystem" },
                      { "type": "Animator" } ] },
    { "name": "Orvik", "tag": "Player",
      "components": [ { "type": "PathRequester" }, { "type": "AILerp_Modify" },
                      { "type": "DestinationSetter", "target": "/Target" } ] },
    { "name": "Lunessa", "position": [0.5, 0, 0],
      "components": [ { "type": "PathRequester" }, { "type": "AILerp_Modify" },
                      { "type": "DestinationSetter", "target": "/Target" } ] },
    { "name": "Master", "components": [ { "type": "GameMaster", "targetPlayer": "/Target",
        "playerOrvik": "/Orvik", "playerLunessa": "/Lunessa", "cam": "/Camera#Camera" } ] }
  ]
})";

// The marker's controller: bool "click", trigger "endClick" (never consumed, so a test can see
// that it fired).
inline std::shared_ptr<engine::AnimatorController> MarkerController() {
    engine::LoadReport report;
    auto controller = engine::AnimatorControllerReader::Read(
        nlohmann::json::parse(R"({ "parameters": [ { "name": "click", "type": "bool" },
                                                    { "name": "endClick", "type": "trigger" } ],
                                   "states": [ { "name": "Idle" } ] })"),
        "marker.json", nullptr, report);
    EXPECT_TRUE(report.ok()) << report.text();
    return controller;
}

class MoverRoom : public testsupport::GameSceneTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadRoom(800, 600, kMoverRoom));
        walls = std::make_unique<engine::PhysicsObstacleSource>(h.scene());
        h.scene().system<engine::PathfindingService>().setObstacleSource(walls.get());
        AimThrough(h.scene().Find("/Camera")->GetComponent<engine::Camera>());
        target = &h.scene().Find("/Target")->transform();
        mover = target->gameObject().GetComponent<game::TargetMover_Touch>();
        marker = target->gameObject().GetComponent<engine::Animator>();
        marker->controller = MarkerController();
        orvik = h.scene().Find("/Orvik")->GetComponent<game::AILerp_Modify>();
        lunessa = h.scene().Find("/Lunessa")->GetComponent<game::AILerp_Modify>();
        ResumeAfterFirstFrame();  // Lunessa leaves, the grid is scanned
        h.Advance(1.0f);          // Orvik has walked to the target
    }

    void Down(engine::Vector3 world) {
        h.TouchDown(Screen(world));
        h.Step();
    }
    void Up(engine::Vector3 world) {
        h.TouchUp(Screen(world));
        h.Step();
    }
    bool EndClickFired() const { return marker->GetBool("endClick"); }

    std::unique_ptr<engine::PhysicsObstacleSource> walls;
    engine::Transform* target = nullptr;
    game::TargetMover_Touch* mover = nullptr;
    engine::Animator* marker = nullptr;
    game::AILerp_Modify* orvik = nullptr;
    game::AILerp_Modify* lunessa = nullptr;
};

}  // namespace movementtest
