#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class SceneObject;
class Renderer;
class ParticleSystem;
class SpriteMask;
class SortingGroup;

// The scene's drawable things: every enabled renderer, sprite mask and particle effect, in
// creation order. Steps the particle effects after the frame steps and hands out the world's
// drawing order: sorting layer, order in layer, then (when the scene sorts by feet) higher feet
// first, then farther z first, then creation order.
//
// Scene settings: "render": { "sortByFeet": true } turns the feet sort on. A renderer's feet are
// the bottom edge of its picture (the lowest point of its bounds; its position when it has
// none), or its sorting group's feet (see SortingGroup).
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
    void AddGroup(SortingGroup& g);
    void RemoveGroup(SortingGroup& g);

    bool sortByFeet() const { return sortByFeet_; }
    void setSortByFeet(bool on) { sortByFeet_ = on; }
    // Reads the "render" object of a scene's settings into `sortByFeet`; returns an error text
    // naming the place, or "" (absent settings keep the default, off).
    static std::string ReadRenderSettings(const nlohmann::json& settings, bool& sortByFeet);

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<SpriteMask*>& masks() const { return masks_; }

    // The renderers drawn in the world, back to front; only those touching `view` when given.
    std::vector<Renderer*> Sorted(const Bounds* view = nullptr) const;
    // Whether `a` is drawn before (behind) `b` (both drawn, feet as Sorted sees them).
    bool DrawsBefore(const Renderer& a, const Renderer& b) const;
    // The y a renderer sorts at when sorting by feet, its group ignored.
    static float OwnFeet(const Renderer& r);

    // Drawing order of an object for pick queries: the sorting key of its renderer (or of the
    // first renderer below it); objects that draw nothing sort at the back.
    static int64_t DrawOrderKey(const SceneObject& obj);

  private:
    struct Entry;
    // A new sort: what renderers noted for an earlier one no longer counts.
    void BeginSort() const;
    // A renderer's own entry (its feet noted on it for this sort); `box` is its bounds if known.
    Entry OwnEntry(Renderer& r, const Bounds* box) const;
    float FeetThisSort(const Renderer& r) const;
    // Stamps the members of every sorting group with their group's feet for this sort.
    void StampGroups() const;
    void ApplyGroup(Entry& e) const;

    Scene& scene_;
    bool sortByFeet_ = false;
    mutable uint32_t stamp_ = 0;
    std::vector<SortingGroup*> groups_;
    // Scratch of StampGroups, kept between frames.
    mutable std::vector<std::pair<int, SortingGroup*>> groupOrder_;
    mutable std::vector<Renderer*> members_;
    std::vector<Renderer*> renderers_;
    std::vector<SpriteMask*> masks_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
