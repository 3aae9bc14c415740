/*
 * Reads smooth noise at a moving position and scales it by the magnitude and a fade level that a
 * small state machine drives. Tick computes the offset first, then advances the noise position and
 * the fade. StartFadeOut and StartFadeIn switch the state from outside.
 */
#include "engine/shake/CameraShakeInstance.h"

#include "engine/shake/PerlinNoise.h"

namespace engine {

CameraShakeInstance::CameraShakeInstance(float m, float r, float fadeInTime, float fadeOutTime,
                                         bool sustained, float noiseOffset)
    : magnitude(m),
      roughness(r),
      fadeInTime_(fadeInTime),
      fadeOutTime_(fadeOutTime),
      sustained_(sustained),
      tick_(noiseOffset) {
    // Starts at full strength, so Tick never divides by a zero fade-in time.
    if (fadeInTime_ <= 0.0f) {
        fade_ = 1.0f;
        state_ = sustained_ ? State::Sustained : State::FadingOut;
    }
}

Vector3 CameraShakeInstance::Tick(float dt) {
    if (state_ == State::Done) return {};
    // Three decorrelated tracks of the same noise field.
    Vector3 amount{PerlinNoise::At(tick_, 0.0f) - 0.5f, PerlinNoise::At(0.0f, tick_) - 0.5f,
                   PerlinNoise::At(tick_, tick_) - 0.5f};
    // Uses the fade from before this step: with a 0.5 s fade-in and dt 0.1, the first offset is
    // zero and the second is at 0.2.
    amount *= magnitude * fade_;
    tick_ += dt * roughness;

    switch (state_) {
        case State::FadingIn:
            fade_ += dt / fadeInTime_;
            if (fade_ >= 1.0f) {
                fade_ = 1.0f;
                state_ = sustained_ ? State::Sustained : State::FadingOut;
            }
            break;
        case State::FadingOut:
            if (fadeOutTime_ <= 0.0f) {
                fade_ = 0.0f;
            } else {
                fade_ -= dt / fadeOutTime_;
            }
            if (fade_ <= 0.0f) {
                fade_ = 0.0f;
                state_ = State::Done;
            }
            break;
        case State::Sustained:
        case State::Done:
            break;
    }
    return amount;
}

// Fades from the current level, so from 0.5 a 2 s fade-out takes 1 s.
void CameraShakeInstance::StartFadeOut(float seconds) {
    if (state_ == State::Done) return;
    fadeOutTime_ = seconds;
    sustained_ = false;
    state_ = State::FadingOut;
    if (seconds <= 0.0f) {
        fade_ = 0.0f;
        state_ = State::Done;
    }
}

// Also revives a finished shake, and makes a one-shot hold.
void CameraShakeInstance::StartFadeIn(float seconds) {
    fadeInTime_ = seconds;
    sustained_ = true;
    if (seconds <= 0.0f) {
        fade_ = 1.0f;
        state_ = State::Sustained;
    } else {
        state_ = State::FadingIn;
    }
}

}  // namespace engine
