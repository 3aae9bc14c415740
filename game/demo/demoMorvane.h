#pragma once

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

class GameMaster;

// The exhibition mode: a start screen fades away when the visitor starts; once more than
// three book keys have been collected (so on the fourth) the game stops, an end screen fades in
// and its button restarts the demo from a new game.
class demoMorvane : public engine::Behaviour {
    ORVIK_COMPONENT("demoMorvane")
  public:
    static constexpr int kKeysShown = 3;

    // Scene settings.
    engine::Ref<engine::SceneObject> startMenu;
    engine::Ref<engine::SceneObject> fimMenu;
    engine::Ref<engine::Image> imgStart;
    engine::Ref<engine::Image> imgEnd;  // carries the restart button
    float fadeTime = 2.0f;
    engine::Color fadeColorIn{0.01f, 0.01f, 0.01f, 1.0f};
    engine::Color fadeColorOut{0.01f, 0.01f, 0.01f, 0.0f};

    engine::Ref<GameMaster> gm;
    bool gameOver = false;

    void StartGame();
    void CheckGameOver();
    // Wipes the demo's progress and loads the scene afresh.
    void ResetGame();

    void Start() override;
    void Update() override;

  private:
    engine::Routine FadeStart();
    engine::Routine FadeEnd();
};

}  // namespace game
