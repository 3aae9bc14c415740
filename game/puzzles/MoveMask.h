#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/shake/CameraShakeInstance.h"

namespace game {

class CadeadoClass;
class TutorialAcelerometer;

// A rising object in a tilt puzzle (a tide, a wall). Started by a padlock, it rises with a
// looping sound; a tilt item that touches it stops it until that item sits in its padlock;
// any other tilt object that touches it completes it for good (saved 1 under its name).
class MoveMask : public engine::Behaviour {
    ORVIK_COMPONENT("MoveMask")
  public:
    // Scene settings.
    float speed = 0.1f;
    bool actv = false;  // rising
    std::vector<engine::Ref<engine::SceneObject>> acelObjs;
    std::vector<engine::Ref<engine::SceneObject>> desactvObj;
    std::vector<engine::Ref<engine::Collider2D>> actvColliders;
    std::vector<engine::Ref<CadeadoClass>> actveCadeado;
    std::vector<engine::Ref<engine::Collider2D>> actveCadeadoCol;
    engine::Ref<TutorialAcelerometer> tutorialAcelerometer;
    std::shared_ptr<engine::AudioClip> audioComplete;

    // State.
    engine::Ref<engine::Transform> thisTransform;
    engine::Vector2 pos;
    engine::Ref<engine::SceneObject> objColidido;  // the tilt item that stopped the mask
    bool tutorial = false;
    bool init = false;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::CameraShakeInstance> cameraShaker;  // not used
    engine::Ref<CadeadoClass> cadeadoClassWaiting;

    void Init();
    void Load();
    // The rising routine; padlocks start it on themselves.
    engine::Routine ChangeMaskScale();
    engine::Routine FadeSound();
    // The per-frame wait for the padlock of the item that stopped the mask.
    void Resume();

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Complete();
    void WritePosition();
    bool waiting_ = false;
};

}  // namespace game
