/*
 * Keeps the scene's drawables in lists and turns the renderers into a back-to-front order. A sort
 * runs in a fixed sequence: BeginSort takes a new stamp, OwnEntry builds the sort values,
 * StampGroups writes group values onto member renderers, ApplyGroup copies them into the entries
 * and EntryBefore compares. The group steps matter only when sorting by feet. The scratch values
 * live on the renderers and count only while their stamp equals the queue's, so nothing is cleared
 * between sorts. Const methods write that scratch, so two sorts of one scene must not overlap
 * across threads.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/SceneSettingsChecks.h"
#include "engine/time/Time.h"

namespace engine {

struct RenderQueue::Entry {
    int64_t key;
    float feet;  // 0 for all when the scene does not sort by feet
    float z;
    uint64_t id;    // the sorting group's, for its members, so they stay together
    uint32_t rank;  // place in the group's hierarchy (parents before children)
    Renderer* r;
};

namespace {

// Registers the constructor's own parser as a settings check, so both accept the same input; the
// parsed value goes into a throwaway bool.
[[maybe_unused]] const int kRenderSettingsCheck =
    SceneSettingsChecks::Add([](const nlohmann::json& s) {
        bool ignored = false;
        return RenderQueue::ReadRenderSettings(s, ignored);
    });

// Counts the parents: a root gives 0, its grandchild 2.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Either error is logged and construction goes on; a rejected "render" object leaves sortByFeet_
// at false.
RenderQueue::RenderQueue(Scene& scene) : scene_(scene) {
    std::string error = SortingLayers::ApplySettings(scene_.settings());
    if (!error.empty()) Log::Error("scene " + scene_.name() + ": " + error);
    error = ReadRenderSettings(scene_.settings(), sortByFeet_);
    if (!error.empty()) Log::Error("scene " + scene_.name() + ": " + error);
}

std::string RenderQueue::ReadRenderSettings(const nlohmann::json& settings, bool& sortByFeet) {
    if (!settings.is_object() || !settings.contains("render")) return "";
    const auto& render = settings["render"];
    if (!render.is_object())
        return "/settings/render: expected an object such as { \"sortByFeet\": true }";
    // Every key is checked before anything is assigned, so an error leaves sortByFeet untouched. A
    // "//" key is skipped as a note.
    for (const auto& [key, value] : render.items()) {
        if (key == "//") continue;
        if (key != "sortByFeet")
            return "/settings/render/" + key + ": unknown setting (expected sortByFeet)";
        if (!value.is_boolean()) return "/settings/render/sortByFeet: expected true or false";
    }
    if (render.contains("sortByFeet")) sortByFeet = render["sortByFeet"].get<bool>();
    return "";
}

void RenderQueue::Add(Renderer& r) { InsertInCreationOrder(renderers_, r); }
void RenderQueue::Remove(Renderer& r) { EraseFrom(renderers_, r); }
void RenderQueue::AddMask(SpriteMask& m) { InsertInCreationOrder(masks_, m); }
void RenderQueue::RemoveMask(SpriteMask& m) { EraseFrom(masks_, m); }
void RenderQueue::AddParticles(ParticleSystem& p) { InsertInCreationOrder(particles_, p); }
void RenderQueue::RemoveParticles(ParticleSystem& p) { EraseFrom(particles_, p); }
void RenderQueue::AddGroup(SortingGroup& g) { InsertInCreationOrder(groups_, g); }
void RenderQueue::RemoveGroup(SortingGroup& g) { EraseFrom(groups_, g); }

void RenderQueue::AfterUpdate() {
    // Stop actions may disable or destroy effects while we walk them.
    std::vector<ParticleSystem*> list = particles_;
    float dt = Time::deltaTime();
    for (ParticleSystem* p : list) {
        // Only pointer values are compared here, so an effect that has left the list is not
        // dereferenced. One added during the walk is not in the copy and waits for the next
        // AfterUpdate.
        if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) continue;
        p->Step(dt);
    }
}

float RenderQueue::OwnFeet(const Renderer& r) {
    Bounds b = r.bounds();
    return b.empty() ? r.transform().position().y : b.min().y;
}

namespace {

// The drawn renderers on `obj` and below it, depth first, into `out` (no allocation once warm).
void CollectDrawn(const SceneObject& obj, std::vector<Renderer*>& out) {
    // An inactive object cuts off its whole subtree, as nothing below it can be active in the
    // hierarchy.
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->enabled() && r->drawnInWorld())
            out.push_back(r);
    for (const Transform* child : obj.transform().children())
        CollectDrawn(child->gameObject(), out);
}

}  // namespace

// Reuses the feet OwnEntry noted in this sort and measures the bounds only when there are none, as
// in DrawsBefore, which notes just its two renderers.
float RenderQueue::FeetThisSort(const Renderer& r) const {
    return r.ownStamp_ == stamp_ ? r.ownFeet_ : OwnFeet(r);
}

void RenderQueue::BeginSort() const {
    ++stamp_;
    if (stamp_ == 0) ++stamp_;  // 0 marks "never"
}

void RenderQueue::StampGroups() const {
    if (groups_.empty()) return;
    // Deepest first, so an outer group stamps over the groups inside it.
    groupOrder_.clear();
    // Two groups share members only when one lies above the other or both sit on one object. With
    // groups at depths 1 and 3, the one at 3 stamps first and the one at 1 then overwrites the
    // shared members.
    for (SortingGroup* g : groups_) groupOrder_.emplace_back(Depth(g->transform()), g);
    std::stable_sort(groupOrder_.begin(), groupOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, g] : groupOrder_) {
        (void)depth;
        members_.clear();
        CollectDrawn(g->gameObject(), members_);
        if (members_.empty()) continue;
        float feet = std::numeric_limits<float>::infinity();
        // Takes own feet, not feet stamped by an inner group. A roof at 5 over a base at 2 gives 2
        // for both.
        for (Renderer* r : members_) feet = std::min(feet, FeetThisSort(*r));
        const float z = g->transform().position().z;
        uint32_t rank = 0;
        for (Renderer* r : members_) {
            r->groupFeet_ = feet;
            r->groupZ_ = z;
            r->groupId_ = g->instanceId();
            // CollectDrawn lists a parent before its children, so a rising rank makes children
            // draw over it.
            r->groupRank_ = rank++;
            r->groupStamp_ = stamp_;
        }
    }
}

// Without the feet sort all feet are 0 and nothing is noted on the renderer, so the comparison
// falls through to z. A caller that already has the bounds passes them as `box` to avoid a second
// bounds() call.
RenderQueue::Entry RenderQueue::OwnEntry(Renderer& r, const Bounds* box) const {
    const Vector3 p = r.transform().position();
    if (!sortByFeet_) return {r.sortingKey(), 0.0f, p.z, r.instanceId(), 0, &r};
    r.ownFeet_ = !box ? OwnFeet(r) : box->empty() ? p.y : box->min().y;
    r.ownStamp_ = stamp_;
    return {r.sortingKey(), r.ownFeet_, p.z, r.instanceId(), 0, &r};
}

void RenderQueue::ApplyGroup(Entry& e) const {
    const Renderer& r = *e.r;
    // A different stamp means no group claimed this renderer in this sort, so the entry keeps its
    // own values; leftovers from a group since disabled are ignored the same way.
    if (r.groupStamp_ != stamp_) return;
    e.feet = r.groupFeet_;
    e.z = r.groupZ_;
    e.id = r.groupId_;
    e.rank = r.groupRank_;
}

namespace {

// Entry is private to RenderQueue, so a free function cannot name it and the template deduces it.
// At equal keys, feet 5 draws before feet 2. Group members share feet, z and id, which leaves rank
// to separate them.
template <class E>
bool EntryBefore(const E& a, const E& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.feet != b.feet) return a.feet > b.feet;  // higher on the screen is farther back
    if (a.z != b.z) return a.z > b.z;              // farther from the camera first
    if (a.id != b.id) return a.id < b.id;
    return a.rank < b.rank;
}

}  // namespace

bool RenderQueue::DrawsBefore(const Renderer& a, const Renderer& b) const {
    BeginSort();
    // The const_cast is needed because OwnEntry writes the scratch feet and stamp; the sorting
    // layer, order and position stay as they are.
    Entry ea = OwnEntry(const_cast<Renderer&>(a), nullptr);
    Entry eb = OwnEntry(const_cast<Renderer&>(b), nullptr);
    if (sortByFeet_) {
        StampGroups();
        ApplyGroup(ea);
        ApplyGroup(eb);
    }
    return EntryBefore(ea, eb);
}

std::vector<Renderer*> RenderQueue::Sorted(const Bounds* view) const {
    BeginSort();
    std::vector<Entry> entries;
    entries.reserve(renderers_.size());
    for (Renderer* r : renderers_) {
        if (!r->drawnInWorld()) continue;
        if (view) {
            Bounds b = r->bounds();
            const bool shown = !b.empty() && b.Intersects2D(*view);
            Entry e = OwnEntry(*r, &b);  // off screen too: its feet may be its group's
            if (shown) entries.push_back(e);
        } else {
            entries.push_back(OwnEntry(*r, nullptr));
        }
    }
    // Runs after the loop, when the registered drawn renderers have their own feet noted, so
    // StampGroups can reuse them.
    if (sortByFeet_ && !groups_.empty()) {
        StampGroups();
        for (Entry& e : entries) ApplyGroup(e);
    }
    std::sort(entries.begin(), entries.end(), EntryBefore<Entry>);
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.r);
    return out;
}

int64_t RenderQueue::DrawOrderKey(const SceneObject& obj) {
    const Renderer* r = obj.GetComponent<Renderer>();
    // A missing or inactive renderer on the object itself hands the choice to the ones below it.
    if (!r || !r->isActiveAndEnabled()) r = obj.GetComponentInChildren<Renderer>();
    // Lower than any real key: layer 0 with the smallest int order still gives 0.
    if (!r) return std::numeric_limits<int64_t>::min();
    return r->sortingKey();
}

}  // namespace engine
