#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

// How a renderer reacts to sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Anything drawn in the world: a sorting layer (by name) and an order inside it, and a material
// whose float properties ("_Outline") are set per instance.
class Renderer : public Behaviour {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // The material as content set it ("Materials/Sprite_Glow"); may be empty.
    std::shared_ptr<Material> sharedMaterial;

    // Index of the sorting layer in the scene's layer order (unknown names sort as "Default").
    int sortingLayerIndex() const;
    // Sorting layer, then order: bigger draws later (in front).
    int64_t sortingKey() const;
    static int64_t SortingKey(int layerIndex, int order);

    // This renderer's own copy of the material, made on first use (from the shared one, or a
    // default sprite material).
    Material& material();
    void setMaterial(std::shared_ptr<Material> m);
    // The material drawn with (instance, else shared), or nullptr.
    const Material* drawMaterial() const;

    // Shortcuts on the instance material.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);

    // Axis-aligned box in world units; empty when there is nothing to draw.
    virtual Bounds bounds() const { return {}; }
    // Drawn in the world pass (particles under a canvas are drawn by the canvas instead).
    virtual bool drawnInWorld() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

    // Registers the fields every renderer shares.
    template <class T>
    static void DescribeRenderer(Schema<T>& s) {
        s.field("sortingLayerName", &Renderer::sortingLayerName)
            .field("sortingOrder", &Renderer::sortingOrder, FieldRule::SortingOrder())
            .field("maskInteraction", &Renderer::maskInteraction)
            .field("material", &Renderer::sharedMaterial);
    }

  private:
    friend class RenderQueue;
    std::shared_ptr<Material> instanceMaterial_;
    // Scratch of the render queue's feet sort, valid for one sort stamp: its own feet, the
    // sorting group's feet, depth and id, and its place in the group's hierarchy.
    float ownFeet_ = 0.0f;
    uint32_t ownStamp_ = 0;
    float groupFeet_ = 0.0f;
    float groupZ_ = 0.0f;
    uint64_t groupId_ = 0;
    uint32_t groupRank_ = 0;
    uint32_t groupStamp_ = 0;
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::SpriteMaskInteraction, {"None", 0}, {"VisibleInsideMask", 1},
                 {"VisibleOutsideMask", 2});
