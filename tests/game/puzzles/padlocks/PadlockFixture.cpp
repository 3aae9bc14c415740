/*
 * Builds the room the padlock tests play in and gives them short ways to act on it and read it.
 * Build splices the padlocks' JSON into the room text and loads it; Run then plays the first
 * frames and starts the game in the medieval world. Start does both, while tests of saved state
 * call the two themselves and write that state in between, before the padlocks first run. The
 * acting helpers set positions directly instead of sending touches, then advance time so that
 * physics notices.
 */
#include "tests/game/puzzles/padlocks/PadlockFixture.h"

#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/movement/EventClick.h"

namespace padlocktest {

namespace {

// The placeholder follows the last child without a comma, so the inserted text has to begin with
// one; an empty text leaves valid JSON too. The layer mask 3072 is 1024 + 2048, bits 10 and 11, so
// a padlock's "Bloqueio" on layer 10 is an obstacle while the characters on layer 12 are not. The
// grid has 56 x 32 nodes of 0.25 units, which is 14 x 8 units. Item_Premio starts with its sprite
// off, as a prize still to be released.
const char* kRoom = R"JSON({
  "settings": { "navigation": { "centre": [0, 0], "width": 56, "depth": 32, "nodeSize": 0.25,
                                "obstacleLayerMask": 3072, "collision": "point" } },
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "targetPlayer": "/Target", "playerOrvik": "/Orvik", "playerLunessa": "/Lunessa",
          "cam": "/Main Camera", "worlds": ["/Medieval"], "mainCanvas": "/Canvas", "changeCharacter": "/Canvas/Bt_Troca",
          "chaveArrayObj": ["/Medieval/Item_Maca", "/Medieval/Item_Elmo", "/Medieval/Item_Tocha",
                            "/Medieval/Item_Balde", "/Medieval/Item_Foice", "/Medieval/Item_Premio"] },
        { "type": "Events" },
        { "type": "EventClick", "canFollowPlayer": true },
        { "type": "SoundController", "sourceSFXMain": "./#AudioSource" },
        { "type": "AudioSource", "playOnAwake": false } ] },
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 4 } ] },
    { "name": "EventSystem", "tag": "EventSystem", "components": [ { "type": "EventSystem" } ] },
    { "name": "Target", "tag": "playerTarget", "position": [6, -3, 0],
      "components": [ { "type": "TargetMover_Touch", "eventSystem": "/EventSystem" } ] },
    { "name": "Orvik", "tag": "Player", "layer": 12, "position": [6, -3, 0], "components": [
        { "type": "BoxCollider2D", "size": [0.6, 0.4], "isTrigger": true },
        { "type": "PlayerController", "anim": "./Sprite" } ],
      "children": [ { "name": "Sprite", "components": [ { "type": "Animator", "controller": "anim/orvik" } ] } ] },
    { "name": "Lunessa", "tag": "Player", "layer": 12, "position": [6, -2, 0], "components": [
        { "type": "BoxCollider2D", "size": [0.6, 0.4], "isTrigger": true },
        { "type": "PlayerController", "anim": "./Sprite" } ],
      "children": [ { "name": "Sprite", "components": [ { "type": "Animator", "controller": "anim/lunessa" } ] } ] },
    { "name": "Canvas", "components": [
        { "type": "RectTransform" },
        { "type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/Main Camera", "planeDistance": 10 },
        { "type": "GraphicRaycaster" },
        { "type": "UIController", "sfxSourceUI": "./#AudioSource",
          "sfxAudios": [null, null, null, null, null, null, null, null, "audio/refuse"] },
        { "type": "AudioSource", "playOnAwake": false } ],
      "children": [
        { "name": "Bt_Troca", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Front1", "components": [ { "type": "RectTransform" } ] },
        { "name": "Front2", "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "Medieval", "children": [
        { "name": "Item_Maca", "tag": "dynamic", "position": [-6, 3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/maca" },
            { "type": "BoxCollider2D", "size": [0.6, 0.6] },
            { "type": "ChaveClass", "typeObject": "Comida", "corObject": "Verde", "formatoObject": "Especial" },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Elmo", "tag": "dynamic", "position": [-4, 3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/elmo" },
            { "type": "BoxCollider2D", "size": [0.8, 0.7] },
            { "type": "ChaveClass", "formatoObject": "Especial" },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Tocha", "tag": "dynamic", "position": [-2, 3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/tocha" },
            { "type": "BoxCollider2D", "size": [0.4, 1.0] },
            { "type": "ChaveClass", "typeObject": "Madeira", "corObject": "Marrom", "fire": true, "isPassive": true },
            { "type": "ChavePosition" } ],
          "children": [ { "name": "Fogo", "position": [0, 0.6, 0], "components": [
              { "type": "SpriteRenderer", "sprite": "sprites/items/tocha_fogo" } ] } ] },
        { "name": "Item_Balde", "tag": "dynamic", "position": [0, 3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/balde" },
            { "type": "BoxCollider2D", "size": [0.8, 0.9] },
            { "type": "ChaveClass", "typeObject": "Recipiente", "pesoObject": "Peso2", "formatoObject": "Cilindro", "fullWater": true },
            { "type": "ChavePosition" } ],
          "children": [ { "name": "Agua", "position": [0, 0.3, 0], "components": [
              { "type": "SpriteRenderer", "sprite": "sprites/items/balde_agua" } ] } ] },
        { "name": "Item_Foice", "tag": "dynamic", "position": [2, 3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/foice" },
            { "type": "BoxCollider2D", "size": [0.8, 0.8] },
            { "type": "ChaveClass", "typeObject": "Cortante", "cut": true },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Premio", "tag": "dynamic", "position": [4, 3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/maca", "enabled": false },
            { "type": "BoxCollider2D", "size": [0.6, 0.6] },
            { "type": "ChaveClass" },
            { "type": "ChavePosition" } ] },
        { "name": "Alvo", "position": [5, 0, 0] }
        %PADLOCKS%
    ] }
  ]
})JSON";

}  // namespace

// The text starts with a comma, so padlocks can be joined with + and placed after the room's own
// children. `fields` gets its separating comma here, and none when it is empty, but `extra` is
// inserted as it is and must bring its own. The block reaches from 0.5 to 1.1 above the centre and
// so begins where the trigger ends: for a padlock at y = -2 it spans -1.5 to -0.9.
std::string PadlockTest::Padlock(const std::string& name, float x, float y,
                                 const std::string& fields, const std::string& extra) {
    return R"(, { "name": ")" + name + R"(", "tag": "cadeado", "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(, 0], "components": [
            { "type": "BoxCollider2D", "size": [1.2, 1.0], "isTrigger": true },
            { "type": "CadeadoClass")" +
           (fields.empty() ? "" : ", " + fields) + " }" + extra + R"( ],
          "children": [ { "name": "Bloqueio", "layer": 10, "position": [0, 0.8, 0], "components": [
              { "type": "BoxCollider2D", "size": [1.2, 0.6] } ] } ] })";
}

void PadlockTest::Build(const std::string& padlocks) {
    std::string json = kRoom;
    // 10 is the length of "%PADLOCKS%". The two must change together, or part of the marker stays
    // in the JSON or some of the room is cut away.
    json.replace(json.find("%PADLOCKS%"), 10, padlocks);
    LoadRoom(1280, 720, json);
    AimThrough(const_cast<engine::testing::TestHarness&>(h)
                   .scene()
                   .Find("/Main Camera")
                   ->GetComponent<engine::Camera>());
}

void PadlockTest::Start(const std::string& padlocks) {
    Build(padlocks);
    // A fatal assertion ends just the function it is in, so Start has to ask for itself before it
    // runs a room that did not load.
    if (HasFatalFailure()) return;
    Run();
}

void PadlockTest::Run() {
    h.Step();
    gm->worldNow = game::WORLD::Medieval;
    gm->worlds[0]->SetActive(true);
    // The scan comes after the world is switched on, because the grid has to take in the colliders
    // of the padlocks' blocks, which are children of that world.
    h.scene().system<engine::PathfindingService>().Scan();  // as the world change does
    gm->resume();
    h.Step(2);
}

// Looks under /Medieval, then at the root, then for the bare name anywhere, which finds an item
// that now hangs under its padlock. Paths such as "Item_Tocha/Fogo" work as well. A name that is
// not found fails the test and returns null, which Lock, Item and Pos would dereference, so names
// must exist.
engine::SceneObject* PadlockTest::Obj(const std::string& name) const {
    engine::Scene& scene = const_cast<engine::testing::TestHarness&>(h).scene();
    engine::SceneObject* o = scene.Find("/Medieval/" + name, true);
    if (!o) o = scene.Find("/" + name, true);
    if (!o) o = scene.Find(name, true);  // moved under another object
    EXPECT_NE(o, nullptr) << name;
    return o;
}

game::CadeadoClass* PadlockTest::Lock(const std::string& name) const {
    return Obj(name)->GetComponent<game::CadeadoClass>();
}

game::ChaveClass* PadlockTest::Item(const std::string& name) const {
    return Obj(name)->GetComponent<game::ChaveClass>();
}

engine::Vector3 PadlockTest::Pos(const std::string& name) const {
    return Obj(name)->transform().position();
}

// The click handler may still refer to a picture that has been closed, so an inactive one counts
// as none. Null therefore means that no picture is showing.
game::MoveObjectsUI* PadlockTest::Picture() const {
    game::MoveObjectsUI* p = gm->evntClick->currentObjectUI.get();
    return p && p->gameObject().activeSelf() ? p : nullptr;
}

// Uses z -0.5, the depth a real drop gives an item, and ignores at.z. The collider is switched on
// because it may be off while the item is carried, and without it no padlock would notice the
// item.
void PadlockTest::PutDown(const std::string& item, engine::Vector3 at) {
    engine::SceneObject* o = Obj(item);
    o->transform().setPosition({at.x, at.y, -0.5f});
    if (auto* box = o->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    h.Advance(0.05f);
}

void PadlockTest::PutOn(const std::string& item, const std::string& padlock) {
    PutDown(item, Pos(padlock));
}

void PadlockTest::StandAt(engine::SceneObject* character, engine::Vector3 at) {
    character->transform().setPosition(at);
    h.Advance(0.05f);
}

void PadlockTest::PlayLunessa() {
    gm->playerOrvik->SetActive(false);
    gm->playerLunessa->SetActive(true);
    gm->activatedPlayer = gm->playerLunessa;
}

bool PadlockTest::Blocked(const std::string& padlock) const {
    return Lock(padlock)->GetBlockPassage();
}

int PadlockTest::StatusSaved(const std::string& padlock) const {
    return game::AppPrefs::GetInt(padlock + "_statusCadeado_");
}

// Answers from the grid as last scanned, so a changed collider does not show until the next scan.
// A point outside the grid counts as not walkable, so test points have to lie inside the room.
bool PadlockTest::WalkableAt(engine::Vector3 at) {
    const auto& grid = h.scene().system<engine::PathfindingService>().graph();
    const engine::NodeIndex n = grid.CellAt({at.x, at.y});
    return n != engine::kNoNode && grid.IsWalkable(n);
}

}  // namespace padlocktest
