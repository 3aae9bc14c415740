/*
 * Holds the scene's canvases, ray casters, selectables and layout groups in lists of raw pointers,
 * so each component must be removed before it goes away. BeforeUpdate lays out, lets the event
 * system deliver input and then refreshes tints. Render repeats the layout and the tints, which
 * picks up what changed in between.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/scene/CreationOrder.h"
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

void CanvasSystem::AddCanvas(Canvas& c) { InsertInCreationOrder(canvases_, c); }
void CanvasSystem::RemoveCanvas(Canvas& c) { EraseFrom(canvases_, c); }
void CanvasSystem::AddRaycaster(GraphicRaycaster& r) { InsertInCreationOrder(raycasters_, r); }
void CanvasSystem::RemoveRaycaster(GraphicRaycaster& r) { EraseFrom(raycasters_, r); }
void CanvasSystem::AddSelectable(Selectable& s) { InsertInCreationOrder(selectables_, s); }
void CanvasSystem::RemoveSelectable(Selectable& s) { EraseFrom(selectables_, s); }
void CanvasSystem::AddLayoutGroup(HorizontalLayoutGroup& g) {
    InsertInCreationOrder(layoutGroups_, g);
}
void CanvasSystem::RemoveLayoutGroup(HorizontalLayoutGroup& g) { EraseFrom(layoutGroups_, g); }

std::vector<Canvas*> CanvasSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) out.push_back(c);
    // A plain sort could swap canvases with equal sortingOrder; the stable one keeps them in list
    // order.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void CanvasSystem::UpdateLayouts() {
    // Walks a copy, because a canvas added or removed during layout would invalidate iterators
    // into the member list.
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
    // Runs after the layout so that ray casts test current rectangles. The scene check matters
    // because current() accepts a system of any scene when none is running.
    if (EventSystem* es = EventSystem::current();
        es && &es->scene() == &scene_ && es->isActiveAndEnabled())
        es->Process();
    RefreshTints();
}

void CanvasSystem::Render() {
    UpdateLayouts();
    RefreshTints();
}

}  // namespace engine
