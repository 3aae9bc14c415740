#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/shake/ShakeHandle.h"
#include "engine/shake/ShakePreset.h"

namespace engine {

// Shakes its object (the camera, under the rig that the camera follow moves) by offsetting its
// local position and rotation from where it rests. Every LateUpdate the running shakes are summed;
// when the last one has faded the object is put back exactly where it rested. Anything that moves
// the object while it shakes sets a new rest pose.
class CameraShaker : public Behaviour {
    ORVIK_COMPONENT("CameraShaker")
  public:
    // The shake callers scale by a strength factor (ShakeWithStrength).
    ShakePreset preset;
    // World units / degrees per unit of shake. A 2D camera moves in x and y and turns about z.
    Vector3 positionInfluence{0.15f, 0.15f, 0.0f};
    Vector3 rotationInfluence{0.0f, 0.0f, 1.0f};

    // A shake that fades in, then straight out again.
    ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    // A shake that fades in and holds until its handle's StartFadeOut.
    ShakeHandle StartShake(float magnitude, float roughness, float fadeInTime);
    // The preset with its magnitude times `strength`.
    ShakeHandle ShakeWithStrength(float strength = 1.0f);
    ShakeHandle Shake(const ShakePreset& p, float strength = 1.0f);
    // Fades every running shake out over `seconds`.
    void FadeOutAll(float seconds);

    int activeShakes() const { return static_cast<int>(shakes_.size()); }
    Vector3 positionOffset() const { return posOffset_; }
    Vector3 rotationOffset() const { return rotOffset_; }

    void LateUpdate() override;
    void OnDisable() override;

  private:
    ShakeHandle add(const std::shared_ptr<CameraShakeInstance>& s);
    void restore();

    std::vector<std::shared_ptr<CameraShakeInstance>> shakes_;
    unsigned started_ = 0;
    bool shaking_ = false;  // the pose currently carries an offset
    Vector3 restPosition_{};
    Quaternion restRotation_{};
    Vector3 appliedPosition_{};
    Quaternion appliedRotation_{};
    Vector3 posOffset_{};
    Vector3 rotOffset_{};
};

}  // namespace engine
