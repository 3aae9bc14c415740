#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct SortEntry {
    int64_t key;
    float z;
    uint64_t id;
    Renderer* r;
};

}  // namespace

RenderQueue::RenderQueue(Scene& scene) : scene_(scene) {
    std::string error = SortingLayers::ApplySettings(scene_.settings());
    if (!error.empty()) Log::Error("scene " + scene_.name() + ": " + error);
}

void RenderQueue::Add(Renderer& r) { InsertInCreationOrder(renderers_, r); }
void RenderQueue::Remove(Renderer& r) { EraseFrom(renderers_, r); }
void RenderQueue::AddMask(SpriteMask& m) { InsertInCreationOrder(masks_, m); }
void RenderQueue::RemoveMask(SpriteMask& m) { EraseFrom(masks_, m); }
void RenderQueue::AddParticles(ParticleSystem& p) { InsertInCreationOrder(particles_, p); }
void RenderQueue::RemoveParticles(ParticleSystem& p) { EraseFrom(particles_, p); }

void RenderQueue::AfterUpdate() {
    // Stop actions may disable or destroy effects while we walk them.
    std::vector<ParticleSystem*> list = particles_;
    float dt = Time::deltaTime();
    for (ParticleSystem* p : list) {
        if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) continue;
        p->Step(dt);
    }
}

bool RenderQueue::DrawsBefore(const Renderer& a, const Renderer& b) {
    int64_t ka = a.sortingKey(), kb = b.sortingKey();
    if (ka != kb) return ka < kb;
    float za = a.transform().position().z, zb = b.transform().position().z;
    if (za != zb) return za > zb;  // farther from the camera first
    return a.instanceId() < b.instanceId();
}

std::vector<Renderer*> RenderQueue::Sorted(const Bounds* view) const {
    std::vector<SortEntry> entries;
    entries.reserve(renderers_.size());
    for (Renderer* r : renderers_) {
        if (!r->drawnInWorld()) continue;
        if (view) {
            Bounds b = r->bounds();
            if (b.empty() || !b.Intersects2D(*view)) continue;
        }
        entries.push_back({r->sortingKey(), r->transform().position().z, r->instanceId(), r});
    }
    std::sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.z != b.z) return a.z > b.z;
        return a.id < b.id;
    });
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.r);
    return out;
}

int64_t RenderQueue::DrawOrderKey(const SceneObject& obj) {
    const Renderer* r = obj.GetComponent<Renderer>();
    if (!r || !r->isActiveAndEnabled()) r = obj.GetComponentInChildren<Renderer>();
    if (!r) return std::numeric_limits<int64_t>::min();
    return r->sortingKey();
}

}  // namespace engine
