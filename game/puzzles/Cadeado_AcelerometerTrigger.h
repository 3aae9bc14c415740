#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

class InputAccelerometer;

// A tilt plate: a padlock with its own tilt input. A fitting tilt item lying on it widens the
// plate's tilt range; a tilted padlock piece (tag "cadeado") touching it slides the plate's key
// out to `newPosChave`, where the key is handed to the Fantasy world and wakes up.
class Cadeado_AcelerometerTrigger : public CadeadoClass {
    ORVIK_COMPONENT("Cadeado_AcelerometerTrigger")
  public:
    static constexpr float kSlideSeconds = 2.0f;
    static constexpr float kWideLimit = 21.0f;
    static constexpr float kNarrowLimit = 10.0f;
    static constexpr float kLimitStep = 0.1f;

    // Scene settings.
    engine::Ref<engine::Transform> newPosChave;
    engine::Ref<engine::SceneObject> chave;  // forgotten once released

    // Run time.
    engine::Ref<InputAccelerometer> inputAccelerometer;
    engine::Vector3 iniChavPos;
    bool ativAnim = false;
    engine::Vector2 limitAcel;

    // The attribute lists, tested only when no fire, water or cutting is needed.
    bool CheckObjAcel(ChaveClass& item);
    // Widens (touch) or narrows the tilt range of `acel` a little every frame.
    engine::Routine ChangeLimit(engine::Ref<InputAccelerometer> acel, bool touch);
    // Slides the key out (ativAnim) or back.
    void MoveChave();

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& /*other*/) override {}
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void React(engine::Collider2D& other, bool touch);
};

}  // namespace game
