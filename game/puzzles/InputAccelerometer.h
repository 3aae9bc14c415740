#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class GameMaster;

// Tilt input: the object rotates about z, or slides as a physics body, while the device is
// tilted. Without an accelerometer the horizontal input axis (the arrow keys on the desktop)
// stands in for the tilt. Its step runs on the game master's Resume list while it is enabled.
// On a player character tilting also zooms the camera out, once the tutorial is complete.
class InputAccelerometer : public engine::Behaviour {
    ORVIK_COMPONENT("InputAccelerometer")
  public:
    static constexpr const char* kTutorialDoneKey = "_tutorialCompleto_";
    // The camera zoom the player's tilting returns to.
    static constexpr float kPlayerZoom = 4.0f;

    // Scene settings.
    bool canMove = false;  // true: slides as a physics body; false: rotates
    bool rotationCadeado = false;
    float speed = 1.0f;  // degrees per step and unit of tilt, or the force factor
    // Rotating: x = lowest angle (negative degrees), y = highest. Sliding: the sign of x is the
    // one direction allowed (0: both).
    engine::Vector2 limit;
    // Dead zone of the tilt reading x; outside it the object is driven.
    float minRotation = 0.0f;
    float maxRotation = 0.0f;
    float zoom = 5.5f;                             // camera zoom while the player tilts
    std::shared_ptr<engine::AudioClip> audioClip;  // sliding sound
    std::vector<engine::Ref<engine::SceneObject>> noCollision;

    // Run time.
    engine::Ref<GameMaster> gm;
    bool hasAccelerometer = false;
    engine::Vector3 tilt;  // the last reading
    engine::Ref<engine::Rigidbody2D> rigidb2d;
    engine::Vector3 localEuler;
    float valueMulti = 0.0f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> audioSource;
    bool isPlayer = false;
    bool zoomActivated = false;

    // Renews the ignored collisions (items only): the object's colliders ignore both player
    // characters and everything in `noCollision`.
    void IgnoreCollider();
    // if angle < 0 add 360; above 180 the larger of angle and from + 360, else the smaller of
    // angle and to.
    static float ClampAngle(float angle, float from, float to);
    // The drift step inside the dead zone, back toward 0 degrees by the short way.
    static float DriftBack(float z);

    // The per-frame step.
    void Resume();

    void Awake() override;
    void OnEnable() override;
    // Public: padlocks switch a held item's tilt off through it.
    void OnDisable() override;

  private:
    void Rotate(float a);
    void Slide(float a);
    void PlayerZoomOut();
    void PlayerZoomBack();
    bool registered_ = false;
};

}  // namespace game
