#include "game/demo/DemoStart.h"

#include <cstdint>
#include <string>

#include "engine/app/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedValues.h"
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

void DemoStart::Start() {
    // The splash screen's start loads the saved game before anything else runs; so does this,
    // in its first run, ahead of the worlds' own objects.
    if (GameMaster* gm = GameMaster::Instance(); gm && gm->status == gameStatus::Pause) {
        gm->LoadGame();
    }
    StartRoutine(StartGame());
}

WORLD DemoStart::SavedWorld(const GameMaster& gm) const {
    auto saved = SavedValues::World(kWorldNowKey);
    if (!saved || *saved == startWorld) return startWorld;
    const auto root = static_cast<size_t>(*saved);
    if (root >= gm.worlds.size() || !gm.worlds[root] || !ArrivalIn(gm, *saved)) {
        engine::Log::Warning("DemoStart " + gameObject().path() + ": the saved world " +
                             std::to_string(static_cast<int>(*saved)) +
                             " has no root or arrival point in this scene; starting in world " +
                             std::to_string(static_cast<int>(startWorld)));
        return startWorld;
    }
    return *saved;
}

engine::Transform* DemoStart::ArrivalIn(const GameMaster& gm, WORLD world) const {
    if (world == startWorld) return startPoint.get();
    if (world == WORLD::Van) return gm.startPosVan.get();
    return nullptr;
}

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
    const WORLD enter = SavedWorld(*gm);
    const auto world = static_cast<size_t>(enter);
    if (world >= gm->worlds.size() || !gm->worlds[world]) {
        engine::Log::Error("DemoStart " + gameObject().path() +
                           ": the game master has no root for world " +
                           std::to_string(static_cast<int>(enter)));
        co_return;
    }
    if (!ArrivalIn(*gm, enter)) {
        engine::Log::Error("DemoStart " + gameObject().path() + ": no startPoint");
        co_return;
    }
    EnterWorld(*gm, enter);
    gm->resume();
    for (int i = 0; i < kFramesToSettle; ++i) co_await NextFrame();
    if (gm->boundCamera) gm->boundCamera->FocusPlayer();
}

void DemoStart::EnterWorld(GameMaster& gm, WORLD world) {
    for (size_t i = 0; i < gm.worlds.size(); ++i) {
        if (gm.worlds[i]) gm.worlds[i]->SetActive(i == static_cast<size_t>(world));
    }
    gm.worldNow = world;
    // Saved as the world change (and the tutorial's first entry into a world) will.
    AppPrefs::SetInt(kWorldNowKey, static_cast<int>(world));
    scene().system<engine::PathfindingService>().Scan();

    const Vector3 p = ArrivalIn(gm, world)->position();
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
