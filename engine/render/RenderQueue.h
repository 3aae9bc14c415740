#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class SceneObject;
class Renderer;
class ParticleSystem;
class SpriteMask;

// The scene's drawable things: every enabled renderer, sprite mask and particle effect, in
// creation order. Steps the particle effects after the frame steps and hands out the world's
// drawing order: sorting layer, order in layer, then farther z first, then creation order.
class RenderQueue : public SceneSystem {
  public:
    explicit RenderQueue(Scene& scene);
    int order() const override { return 800; }

    void AfterUpdate() override;

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void AddMask(SpriteMask& m);
    void RemoveMask(SpriteMask& m);
    void AddParticles(ParticleSystem& p);
    void RemoveParticles(ParticleSystem& p);

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<SpriteMask*>& masks() const { return masks_; }

    // The renderers drawn in the world, back to front; only those touching `view` when given.
    std::vector<Renderer*> Sorted(const Bounds* view = nullptr) const;
    // Whether `a` is drawn before (behind) `b`.
    static bool DrawsBefore(const Renderer& a, const Renderer& b);

    // Drawing order of an object for pick queries: the sorting key of its renderer (or of the
    // first renderer below it); objects that draw nothing sort at the back.
    static int64_t DrawOrderKey(const SceneObject& obj);

  private:
    Scene& scene_;
    std::vector<Renderer*> renderers_;
    std::vector<SpriteMask*> masks_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
