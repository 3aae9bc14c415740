#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class BalaoTip;
class GameMaster;
class InputAccelerometer;

// The tilt hint: the main character's thought balloon cycles through tilt pictures, shown every
// `maxTime` seconds (`repeat` + 1 times in all) until the watched tilt input has been tilted
// beyond its limits; then the hint switches itself off.
class TutorialAcelerometer : public engine::Behaviour {
    ORVIK_COMPONENT("TutorialAcelerometer")
  public:
    static constexpr float kPictureSeconds = 0.2f;

    // Scene settings.
    engine::Ref<BalaoTip> balaoTip;  // found on the main character when empty
    float maxTime = 8.0f;
    int repeat = 2;
    std::vector<std::shared_ptr<engine::Sprite>> imgAcel;
    engine::Ref<InputAccelerometer> inputAccelerometer_obj;

    // Run time.
    float timer = 0.0f;
    float timerDica = 0.0f;
    float repeated = 0.0f;  // showings so far
    int imgChange = 0;
    bool actvTutorial = false;
    engine::Ref<GameMaster> gm;

    // The tilt thought of the world being played (each world may have its own); any one when
    // the game master knows no world roots.
    static TutorialAcelerometer* OfWorldShown(engine::Scene& scene);

    // Shows the balloon with the first tilt picture.
    void ActvPensamento();
    // The per-frame step, on the game master's Resume list while enabled.
    void Resume();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void TakeBalloon();
};

}  // namespace game
