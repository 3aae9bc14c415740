/*
 * Adds up the running shakes each LateUpdate and writes the sum onto the object as an offset from
 * its rest pose. It remembers both the rest pose and the pose it last applied; comparing the
 * latter with the current pose shows whether something else has moved the object. Once no shake is
 * left, or on disable, the rest pose is put back.
 */
#include "engine/shake/CameraShaker.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {

ORVIK_REGISTER_COMPONENT(engine::CameraShaker, "CameraShaker", s) {
    s.field("preset", &CameraShaker::preset)
        .field("positionInfluence", &CameraShaker::positionInfluence)
        .field("rotationInfluence", &CameraShaker::rotationInfluence);
}

ShakeHandle CameraShaker::add(const std::shared_ptr<CameraShakeInstance>& s) {
    shakes_.push_back(s);
    return ShakeHandle(s);
}

ShakeHandle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                    float fadeOutTime) {
    // Each shake reads its own stretch of noise, the same on every run.
    const float offset = 17.31f * static_cast<float>(++started_) + 0.5f;
    return add(std::make_shared<CameraShakeInstance>(magnitude, roughness, fadeInTime, fadeOutTime,
                                                     false, offset));
}

ShakeHandle CameraShaker::StartShake(float magnitude, float roughness, float fadeInTime) {
    // Shares the counter with ShakeOnce, so the two kinds do not reuse each other's offsets: the
    // first shake gets 17.81, the second 35.12.
    const float offset = 17.31f * static_cast<float>(++started_) + 0.5f;
    return add(std::make_shared<CameraShakeInstance>(magnitude, roughness, fadeInTime, 0.0f, true,
                                                     offset));
}

ShakeHandle CameraShaker::Shake(const ShakePreset& p, float strength) {
    return ShakeOnce(p.magnitude * strength, p.roughness, p.fadeInTime, p.fadeOutTime);
}

ShakeHandle CameraShaker::ShakeWithStrength(float strength) { return Shake(preset, strength); }

void CameraShaker::FadeOutAll(float seconds) {
    for (auto& s : shakes_) s->StartFadeOut(seconds);
}

void CameraShaker::restore() {
    if (!shaking_) return;
    Transform& t = transform();
    // Only put it back if nothing else has moved it since.
    if (t.localPosition() == appliedPosition_) t.setLocalPosition(restPosition_);
    // Position and rotation are judged separately, so moving the object does not stop its rotation
    // from being restored.
    if (t.localRotation() == appliedRotation_) t.setLocalRotation(restRotation_);
    shaking_ = false;
    posOffset_ = {};
    rotOffset_ = {};
}

void CameraShaker::LateUpdate() {
    if (shakes_.empty()) {
        restore();
        return;
    }
    Transform& t = transform();
    if (!shaking_) {
        restPosition_ = t.localPosition();
        restRotation_ = t.localRotation();
    } else {
        // A pose other than the one applied last frame was set by someone else and becomes the new
        // rest.
        if (t.localPosition() != appliedPosition_) restPosition_ = t.localPosition();
        if (!(t.localRotation() == appliedRotation_)) restRotation_ = t.localRotation();
    }
    const float dt = Time::deltaTime();
    Vector3 sum{};
    // A shake that finishes in this step still adds its last offset; the pose is restored on the
    // next LateUpdate.
    for (auto& s : shakes_) sum += s->Tick(dt);
    shakes_.erase(
        std::remove_if(shakes_.begin(), shakes_.end(), [](const auto& s) { return s->done(); }),
        shakes_.end());

    posOffset_ = Vector3::Scale(sum, positionInfluence);
    rotOffset_ = Vector3::Scale(sum, rotationInfluence);
    // Always built from the rest pose, so offsets do not pile up from frame to frame.
    appliedPosition_ = restPosition_ + posOffset_;
    appliedRotation_ = restRotation_ * Quaternion::Euler(rotOffset_);
    t.setLocalPosition(appliedPosition_);
    t.setLocalRotation(appliedRotation_);
    shaking_ = true;
}

// Restores here because the offset would otherwise stay on the object while the component is
// disabled.
void CameraShaker::OnDisable() {
    restore();
    shakes_.clear();
}

}  // namespace engine
