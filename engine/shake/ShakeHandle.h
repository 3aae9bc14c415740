#pragma once

#include <memory>

#include "engine/shake/CameraShakeInstance.h"

namespace engine {

// What starting a shake returns: keep it to fade the shake out later. Empty once the shake has
// ended or its shaker is gone; calls on an empty handle do nothing.
class ShakeHandle {
  public:
    ShakeHandle() = default;
    explicit ShakeHandle(std::weak_ptr<CameraShakeInstance> s) : shake_(std::move(s)) {}

    void StartFadeOut(float seconds) const {
        if (auto s = shake_.lock()) s->StartFadeOut(seconds);
    }
    void StartFadeIn(float seconds) const {
        if (auto s = shake_.lock()) s->StartFadeIn(seconds);
    }
    bool active() const {
        auto s = shake_.lock();
        return s && !s->done();
    }
    std::shared_ptr<CameraShakeInstance> get() const { return shake_.lock(); }

  private:
    std::weak_ptr<CameraShakeInstance> shake_;
};

}  // namespace engine
