#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

class BossPirata;
class CadeadoClass;

// A spot on the pirate deck where cannonballs (tag "canhaoTrigger") arrive. With a padlock on
// its object it is a shield spot: while the statue holds its shield the ball is reflected back
// at the boss, the shield breaks and slides back, and one ball lying on deck goes. Without one
// it is a plain spot: the ball lands, lies on deck and rocks the ship.
class BolaCanhaoTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("BolaCanhaoTrigger")
  public:
    static constexpr float kBreakSeconds = 1.5f;
    static constexpr float kShieldSpeed = 10.0f;

    // Scene settings.
    bool firstPoint = false;  // arrivals here do not change the ship's count
    float timeBalanco = 1.5f;
    engine::Ref<BossPirata> bossPirata;
    engine::Ref<engine::Animator> barcoPirata;
    std::vector<engine::Ref<engine::SceneObject>> bolasFundo;  // balls lying on deck
    engine::Ref<engine::Animator> fumaca;
    engine::Ref<engine::Transform> posEscudoInicial;
    engine::Ref<engine::Transform> posEscudoFim;
    engine::Ref<engine::SceneObject> escudo;

    // Run time.
    bool destroy = true;  // the arriving ball lands (true) or is reflected
    engine::Ref<CadeadoClass> cadeadoClass;

    engine::Routine ReflectShield();
    engine::Routine DesativaBola(engine::Ref<engine::SceneObject> ball);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Land(engine::SceneObject& ball);
    void Reflect(engine::SceneObject& ball);
    void ShowLyingBall();
    void ClearLyingBall();
    void SetShieldArea(bool on);
};

}  // namespace game
