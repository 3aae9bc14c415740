/*
 * Gives a renderer its sorting key, its per-instance material and its place in the scene's render
 * queue while enabled. Writing a property goes through material(), which makes the private copy;
 * reading goes through drawMaterial(), which never does.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Scene.h"

namespace engine {

int Renderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

// Shifting the order by 2^31 maps the int range onto 0 to 2^32 - 1, so no order spills into the
// next layer. Layer 0, order -1 gives 2147483647; order 0 gives 2147483648.
int64_t Renderer::SortingKey(int layerIndex, int order) {
    return (static_cast<int64_t>(layerIndex) << 32) +
           (static_cast<int64_t>(order) + (int64_t{1} << 31));
}

int64_t Renderer::sortingKey() const { return SortingKey(sortingLayerIndex(), sortingOrder); }

Material& Renderer::material() {
    if (!instanceMaterial_) {
        instanceMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                           : std::make_shared<Material>();
        instanceMaterial_->name += " (Instance)";
    }
    return *instanceMaterial_;
}

// Drops the private copy with the values set on it, so references from an earlier material() call
// end here.
void Renderer::setMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    instanceMaterial_.reset();
}

const Material* Renderer::drawMaterial() const {
    if (instanceMaterial_) return instanceMaterial_.get();
    return sharedMaterial.get();
}

float Renderer::GetFloat(const std::string& property) const {
    const Material* m = drawMaterial();
    return m ? m->GetFloat(property) : 0.0f;
}

void Renderer::SetFloat(const std::string& property, float value) {
    material().SetFloat(property, value);
}

void Renderer::OnEnable() { scene().system<RenderQueue>().Add(*this); }

void Renderer::OnDisable() {
    if (auto* q = scene().findSystem<RenderQueue>()) q->Remove(*this);
}

}  // namespace engine
