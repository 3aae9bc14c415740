/*
 * Hooks itself into the developer overlay and, on each call of Draw, reads the followers, the game
 * master and the camera bounds afresh from the scene. Nothing is kept between calls.
 */
#include "game/movement/MovementDebugDrawer.h"

#include "engine/app/DebugDraw.h"
#include "engine/app/DebugOverlay.h"
#include "engine/nav/PathResult.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"

namespace game {

namespace {

// The initialiser's side effect is the point: it registers Draw when this file's statics are
// initialised, and the int itself is not read.
[[maybe_unused]] const int kMovementDrawerRegistered =
    engine::DebugOverlay::AddDrawer(&MovementDebugDrawer::Draw);

constexpr engine::Color kDebugActivePath{0.3f, 1.0f, 0.3f, 1.0f};
constexpr engine::Color kDebugOtherPath{0.3f, 1.0f, 0.3f, 0.45f};
constexpr engine::Color kDebugWalkTarget{1.0f, 1.0f, 1.0f, 0.9f};
constexpr engine::Color kDebugCameraArea{1.0f, 0.85f, 0.2f, 0.9f};
constexpr engine::Color kDebugCameraRoom{1.0f, 0.85f, 0.2f, 0.4f};

}  // namespace

void MovementDebugDrawer::Draw(engine::Scene& scene, engine::DebugDraw& draw) {
    GameMaster* gm = scene.FindObjectOfType<GameMaster>();
    const engine::SceneObject* active = gm ? gm->activatedPlayer.get() : nullptr;
    for (AILerp_Modify* follower : scene.FindObjectsOfType<AILerp_Modify>()) {
        if (!follower->path) continue;
        // With no active character the pointer is null and matches no follower, so every path gets
        // the fainter style.
        const bool isActive = &follower->gameObject() == active;
        draw.Polyline(follower->path->vectorPath, isActive ? kDebugActivePath : kDebugOtherPath,
                      isActive ? 3.0f : 2.0f);
    }
    if (gm && gm->targetPlayer) {
        const engine::Vector3 t = gm->targetPlayer->transform().position();
        draw.Box({t.x - 0.15f, t.y - 0.15f}, {t.x + 0.15f, t.y + 0.15f}, kDebugWalkTarget);
    }
    if (BoundCamera* follow = scene.FindObjectOfType<BoundCamera>()) {
        // Ends the whole function, so anything drawn after this block would be lost whenever
        // bounds is off.
        if (!follow->bounds) return;
        const engine::Vector3 lo = follow->minCameraPos;
        const engine::Vector3 hi = follow->maxCameraPos;
        draw.Box({lo.x, lo.y}, {hi.x, hi.y}, kDebugCameraArea, 2.0f);
        // The limits apply to the camera's centre, so the visible room reaches half a view
        // further. Limits (-2, -1) to (4, 3) with half extents (5, 3) give (-7, -4) to (9, 6).
        const engine::Vector2 half = draw.camera().halfExtents();
        draw.Box({lo.x - half.x, lo.y - half.y}, {hi.x + half.x, hi.y + half.y}, kDebugCameraRoom,
                 1.5f);
    }
}

}  // namespace game
