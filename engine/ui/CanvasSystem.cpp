#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

template <class T>
void insertByCreation(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) return;
    auto at = std::lower_bound(list.begin(), list.end(), &item, [](const T* a, const T* b) {
        return a->instanceId() < b->instanceId();
    });
    list.insert(at, &item);
}

template <class T>
void erase(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

void collect(const Transform& t, std::vector<Graphic*>& out) {
    const SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
    for (Transform* child : t.children()) collect(*child, out);
}

}  // namespace

void CanvasSystem::AddCanvas(Canvas& c) { insertByCreation(canvases_, c); }
void CanvasSystem::RemoveCanvas(Canvas& c) { erase(canvases_, c); }
void CanvasSystem::AddRaycaster(GraphicRaycaster& r) { insertByCreation(raycasters_, r); }
void CanvasSystem::RemoveRaycaster(GraphicRaycaster& r) { erase(raycasters_, r); }
void CanvasSystem::AddSelectable(Selectable& s) { insertByCreation(selectables_, s); }
void CanvasSystem::RemoveSelectable(Selectable& s) { erase(selectables_, s); }
void CanvasSystem::AddLayoutGroup(HorizontalLayoutGroup& g) { insertByCreation(layoutGroups_, g); }
void CanvasSystem::RemoveLayoutGroup(HorizontalLayoutGroup& g) { erase(layoutGroups_, g); }

std::vector<Canvas*> CanvasSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void CanvasSystem::UpdateLayouts() {
    std::vector<Canvas*> list = canvases_;
    for (Canvas* c : list)
        if (c->isRootCanvas()) c->UpdateLayout();
    std::vector<HorizontalLayoutGroup*> groups = layoutGroups_;
    for (HorizontalLayoutGroup* g : groups) g->Layout();
}

void CanvasSystem::RefreshTints() {
    for (Selectable* s : selectables_) s->RefreshTint();
}

void CanvasSystem::BeforeUpdate() {
    UpdateLayouts();
    if (EventSystem* es = EventSystem::current();
        es && &es->scene() == &scene_ && es->isActiveAndEnabled())
        es->Process();
    RefreshTints();
}

void CanvasSystem::Render() {
    UpdateLayouts();
    RefreshTints();
}

void CanvasSystem::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
    collect(canvas.transform(), out);
}

}  // namespace engine
