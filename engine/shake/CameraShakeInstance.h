#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// One running shake: noise of a given magnitude (how far) and roughness (how fast), faded in and
// out. A one-shot fades out by itself once faded in; a sustained shake holds until told to fade.
class CameraShakeInstance {
  public:
    enum class State { FadingIn, Sustained, FadingOut, Done };

    // `noiseOffset` places the shake on its own stretch of the noise field.
    CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                        bool sustained, float noiseOffset);

    float magnitude;
    float roughness;

    // Advances by `dt` seconds; returns this step's displacement (each axis about -0.5..0.5,
    // times magnitude and the current fade).
    Vector3 Tick(float dt);

    void StartFadeOut(float seconds);
    void StartFadeIn(float seconds);

    State state() const { return state_; }
    bool done() const { return state_ == State::Done; }
    float fade() const { return fade_; }  // 0..1

  private:
    float fadeInTime_;
    float fadeOutTime_;
    bool sustained_;
    float fade_ = 0.0f;
    float tick_ = 0.0f;
    State state_ = State::FadingIn;
};

}  // namespace engine
