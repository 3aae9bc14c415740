#pragma once

#include <string>

#include "game/solver/SolverModel.h"

namespace engine {
class Scene;
}

namespace game {

// Reads the model out of a loaded (not yet started) game scene: the real components with their
// scene settings, and the areas of the game's own navigation grid, one world at a time.
class SolverModelBuilder {
  public:
    // False, with `error` naming what is missing, when the scene is no game scene.
    static bool Build(engine::Scene& scene, SolverModel& model, std::string& error);
};

}  // namespace game
