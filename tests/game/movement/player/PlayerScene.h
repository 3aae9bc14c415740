/*
 * Builds the shared test room and the fixture that loads it. The scene is assembled as JSON text
 * from one character template used for both characters, the fixed room objects and whatever a
 * derived fixture adds through ExtraObjects. SetUp loads that text, looks up Orvik's components
 * and the camera, then resumes the game and lets it settle, so a test body starts with Orvik idle
 * at the origin. Timings in the tests rest on values written here, such as the speed of 3 and the
 * sleep limit of 2.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundController.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/ColliderTriggerPlayer.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/movement/PlayerController.h"
#include "game/puzzles/InputAccelerometer.h"
#include "tests/support/GameSceneTest.h"

namespace playertest {

// One open room of 24 x 12 units (ground on layer 8, no walls) on a 1280 x 720 screen, with the
// game master, the walk target, both characters built as in content/scenes/characters.json (the
// content's animator controllers and sounds) and the camera rig. Orvik falls asleep after 2 s.
inline std::string CharacterJson(const std::string& name, const std::string& who) {
    // The name becomes the root object's path, such as "/Orvik", which the game master entry and
    // SetUp look for, while who only picks the animator controller, such as "anim/orvik".
    // References starting with "./" name the children listed at the end, so renaming a child means
    // changing both places.
    return R"({ "name": ")" + name + R"(", "tag": "Player", "layer": 12, "position": [0, 0, 0],
      "components": [
        { "type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.4], "offset": [0, 0.2] },
        { "type": "PathRequester" },
        { "type": "AILerp_Modify", "speed": 3 },
        { "type": "DestinationSetter", "target": "/WalkTarget" },
        { "type": "InputAccelerometer" },
        { "type": "PlayerController", "anim": "./Sprite", "centerPoint": "./Center",
          "limitTimeSleep": 2, "acelValues": [0.5, -0.5] },
        { "type": "PlayerAudioScript",
          "efeitos": [ "audio/player/arrive", "audio/player/key_caught", "audio/player/book_leave",
                       "audio/player/orvik_snore", "audio/player/lunessa_hum_0",
                       "audio/player/lunessa_hum_1", "audio/player/key_used" ],
          "passoClips": [ "audio/player/step_straw_0", "audio/player/step_straw_1",
                          "audio/player/step_straw_2" ],
          "sourcePassos": "./Passos", "sourceEfeitos": "./Efeitos" },
        { "type": "ColliderTriggerPlayer" } ],
      "children": [
        { "name": "Sprite", "position": [0, 0.87, 0], "components": [
          { "type": "SpriteRenderer", "sortingLayerName": "player" },
          { "type": "Animator", "controller": "anim/)" +
           who + R"(" } ] },
        { "name": "Center", "position": [0, 0.9, 0] },
        { "name": "Passos", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
        { "name": "Efeitos", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] })";
}

// Any extraObjects text must start with a comma, because it follows the camera rig's closing brace
// with no separator; an empty string leaves the list valid.
inline std::string RoomJson(const std::string& extraObjects = "") {
    // The grid is 48 x 24 nodes of 0.5 units, which gives the 24 x 12 units of the ground box.
    // Layer masks are bit masks: 256 is 1 << 8, the ground's layer, and 1024 is 1 << 10, a layer
    // on which this room places nothing, so the base room has no obstacles.
    return R"({
  "settings": { "navigation": { "centre": [0, 0], "width": 48, "depth": 24, "nodeSize": 0.5,
                                "obstacleLayerMask": 1024 } },
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "targetPlayer": "/WalkTarget", "playerOrvik": "/Orvik",
          "playerLunessa": "/Lunessa", "cam": "/CameraRig/Camera" },
        { "type": "Events" }, { "type": "SoundController" } ] },
    { "name": "Ground", "layer": 8,
      "components": [ { "type": "BoxCollider2D", "size": [24, 12], "isTrigger": true } ] },
    { "name": "WalkTarget", "tag": "playerTarget", "layer": 13,
      "components": [ { "type": "TargetMover_Touch", "mask": 256, "onlyOnDoubleClick": true },
                      { "type": "SpriteRenderer" },
                      { "type": "Animator", "controller": "anim/walk_target" } ] },
    )" + CharacterJson("Orvik", "orvik") +
           ",\n" + CharacterJson("Lunessa", "lunessa") + R"(,
    { "name": "CameraRig", "components": [
        { "type": "BoundCamera", "smoothTimeX": 0.3, "smoothTimeY": 0.3, "bounds": true,
          "minCameraPos": [-5, -2, 0], "maxCameraPos": [5, 2, 0], "modValueCamera": 1.5,
          "movementThreshold": 1 } ],
      "children": [ { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                      "components": [ { "type": "Camera", "orthographicSize": 4 } ] } ] })" +
           extraObjects + R"(
  ]
})";
}

// Derived fixtures that override SetUp must call this one before they use any of the pointers
// below.
class PlayerRoom : public testsupport::GameSceneTest {
  protected:
    void SetUp() override {
        // ExtraObjects is virtual and reaches the derived override here because the fixture is
        // fully constructed by the time SetUp runs. If loading fails, the macro returns at once,
        // before the lookups below dereference objects that do not exist.
        ASSERT_NO_FATAL_FAILURE(LoadRoom(1280, 720, RoomJson(ExtraObjects())));
        orvik = h.scene().Find("/Orvik");
        controller = orvik->GetComponent<game::PlayerController>();
        follower = orvik->GetComponent<game::AILerp_Modify>();
        audio = orvik->GetComponent<game::PlayerAudioScript>();
        tilt = orvik->GetComponent<game::InputAccelerometer>();
        anim = h.scene().Find("/Orvik/Sprite")->GetComponent<engine::Animator>();
        sprite = h.scene().Find("/Orvik/Sprite")->GetComponent<engine::SpriteRenderer>();
        rig = h.scene().Find("/CameraRig")->GetComponent<game::BoundCamera>();
        cam = h.scene().Find("/CameraRig/Camera")->GetComponent<engine::Camera>();
        ResumeAfterFirstFrame();  // Lunessa leaves, the grid is scanned
        h.Advance(0.2f);          // Orvik has taken up the path to where he stands
    }

    // Override to add objects to the room; the text is inserted as it stands, so it needs its own
    // leading comma.
    virtual std::string ExtraObjects() const { return ""; }

    // Looks at Orvik's animator only. The tests ask layer 0 for walking and idle states and layer
    // 1 for the key gestures.
    bool LayerShows(int layer, const char* state) const {
        return anim->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    // Refers to the source wired to the "Efeitos" child in the character JSON; without that link
    // there would be nothing to dereference.
    engine::AudioSource& Effects() const { return *audio->sourceEfeitos; }
    engine::AudioSource& Steps() const { return *audio->sourcePassos; }

    // These pointers are borrowed from the loaded scene and stay null until SetUp has filled them,
    // so they must not be used once that scene is gone.
    engine::SceneObject* orvik = nullptr;
    game::PlayerController* controller = nullptr;
    game::AILerp_Modify* follower = nullptr;
    game::PlayerAudioScript* audio = nullptr;
    game::InputAccelerometer* tilt = nullptr;
    engine::Animator* anim = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    game::BoundCamera* rig = nullptr;
    engine::Camera* cam = nullptr;
};

}  // namespace playertest
