#include "game/demo/DemoStart.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"

ORVIK_REGISTER_COMPONENT(game::DemoStart, "DemoStart", s) {
    s.field("startWorld", &game::DemoStart::startWorld)
        .field("startPoint", &game::DemoStart::startPoint);
}

namespace game {

using engine::Vector3;
using engine::Wait::NextFrame;

namespace {

// Frames for the physics steps to report the arrival inside the room's camera area, whose box
// the camera follow then keeps to.
constexpr int kFramesToSettle = 3;

// An active character is teleported by its path follower (its walk starts over); an inactive
// one is only moved, its follower takes the place up when it is switched on.
void PlaceCharacter(engine::SceneObject* character, Vector3 at) {
    if (!character) return;
    auto* follower = character->GetComponent<AILerp_Modify>();
    if (follower && character->activeInHierarchy()) {
        follower->Teleport(at, true);
    } else {
        character->transform().setPosition(at);
    }
}

}  // namespace

void DemoStart::Start() { StartRoutine(StartGame()); }

engine::Routine DemoStart::StartGame() {
    // A wait begun in a first run ends in that same frame's routine step; the game starts in
    // the next frame instead, so whoever sets it going in between (a test, by hand) comes first.
    const int64_t firstFrame = engine::Time::frameCount();
    while (engine::Time::frameCount() == firstFrame) co_await NextFrame();
    GameMaster* gm = GameMaster::Instance();
    if (!gm) {
        engine::Log::Error("DemoStart " + gameObject().path() + ": no game master in the scene");
        co_return;
    }
    if (gm->status != gameStatus::Pause) co_return;  // already started by someone else
    const auto world = static_cast<size_t>(startWorld);
    if (world >= gm->worlds.size() || !gm->worlds[world]) {
        engine::Log::Error("DemoStart " + gameObject().path() +
                           ": the game master has no root for world " +
                           std::to_string(static_cast<int>(startWorld)));
        co_return;
    }
    if (!startPoint) {
        engine::Log::Error("DemoStart " + gameObject().path() + ": no startPoint");
        co_return;
    }
    EnterStartWorld(*gm);
    gm->resume();
    for (int i = 0; i < kFramesToSettle; ++i) co_await NextFrame();
    if (gm->boundCamera) gm->boundCamera->FocusPlayer();
}

void DemoStart::EnterStartWorld(GameMaster& gm) {
    for (size_t i = 0; i < gm.worlds.size(); ++i) {
        if (gm.worlds[i]) gm.worlds[i]->SetActive(i == static_cast<size_t>(startWorld));
    }
    gm.worldNow = startWorld;
    scene().system<engine::PathfindingService>().Scan();

    const Vector3 p = startPoint->position();
    const Vector3 arrival{p.x, p.y, 0.0f};
    // The target first: the followers' searches read it.
    if (gm.targetPlayer) gm.targetPlayer->transform().setPosition(arrival);
    PlaceCharacter(gm.playerOrvik.get(), arrival);
    PlaceCharacter(gm.playerLunessa.get(), arrival);
    if (gm.camFather) {
        engine::Transform& rig = gm.camFather->transform();
        rig.setPosition({arrival.x, arrival.y, rig.position().z});
    }
}

}  // namespace game
