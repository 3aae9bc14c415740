#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/EaseType.h"

namespace game {

class FocusPoint;
class GameMaster;

// A lever of the pirate deck: a tap from close by moves its statue one step along its track
// and turns the handle to the matching pose. The first time the statue lands in place (its
// padlock holding the shield) the fight starts.
class Alavanca_BossPirata : public engine::Behaviour {
    ORVIK_COMPONENT("Alavanca_BossPirata")
  public:
    static constexpr float kHandleSeconds = 1.0f;

    // Scene settings.
    EaseType ease = EaseType::Linear;
    engine::Ref<engine::SceneObject> estatuaMove;  // carries a padlock
    engine::Ref<engine::SceneObject> alavanca;     // the handle
    float timeMove = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> pointsToMove;      // local positions used
    std::vector<engine::Ref<engine::SceneObject>> alavancaToRotate;  // rotations used
    engine::Ref<engine::SceneObject> otherAlavancaEstatua;
    float distMin = 1.5f;
    std::shared_ptr<engine::AudioClip> audioEstatuas;

    // Run time.
    std::vector<engine::Ref<engine::SceneObject>> nghtTween;
    engine::Ref<FocusPoint> focusPoint;
    int point = 0;  // the next track position
    bool doingAnimation = false;
    float distance = 0.0f;
    engine::Ref<GameMaster> gm;
    bool init = false;

    // A tap on the lever (from the tap detection).
    void MoveStatue();
    void Resume();
    void Pause() {}

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Finished();
    bool registered_ = false;
};

}  // namespace game
