#pragma once

namespace engine {
class DebugDraw;
class Scene;
}  // namespace engine

namespace game {

// What the developer overlay shows of the game's movement: each follower's current path (the
// active character's brighter), the walk target, and the active camera area (the box the
// camera's centre keeps to and the room rectangle it shows).
class MovementDebugDrawer {
  public:
    static void Draw(engine::Scene& scene, engine::DebugDraw& draw);
};

}  // namespace game
