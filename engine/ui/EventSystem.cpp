/*
 * Turns polled touch or mouse input into press, move and release steps and sends the matching
 * events to interface objects. Process picks the steps; press and move ray cast at the pointer,
 * update the shared pointer_ record and shift the hover before they dispatch. held_ marks an open
 * press, and release closes it, whether normally or canceled. Enabled systems register in a static
 * list, from which current() chooses.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {
// Entries are raw pointers, valid only because OnEnable and OnDisable keep the list in step with
// the enabled systems.
std::vector<EventSystem*>& systems() {
    static std::vector<EventSystem*> s;
    return s;
}
constexpr float kDoubleClickSeconds = 0.3f;
}  // namespace

// Returns the first enabled system of the running scene, or the first of any scene when none is
// running; null if there is no match.
EventSystem* EventSystem::current() {
    const Scene* scene = Scene::current();
    for (EventSystem* s : systems())
        if (!scene || &s->scene() == scene) return s;
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& list = systems();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void EventSystem::OnDisable() {
    auto& list = systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Closes an open press as canceled, so the pressed object still gets its up event and a
    // dragged one its end event, without a click or drop.
    if (held_) release(pointer_.position, true);
}

void EventSystem::RaycastAll(const PointerEventData& pointer,
                             std::vector<RaycastResult>& results) const {
    auto* cs = const_cast<Scene&>(scene()).findSystem<CanvasSystem>();
    if (!cs) return;
    // Only hits appended from here on are sorted; results the caller already had keep their place.
    size_t first = results.size();
    for (GraphicRaycaster* r : cs->raycasters()) r->Raycast(pointer, results);
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder > b.sortingOrder;
                         // Separates ray casters that share a sortingOrder, so their hits do not
                         // interleave; depth is compared only within one ray caster.
                         uint64_t ca = a.module->instanceId(), cb = b.module->instanceId();
                         if (ca != cb) return ca > cb;
                         return a.depth > b.depth;
                     });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    PointerEventData p;
    p.position = screenPoint;
    std::vector<RaycastResult> out;
    RaycastAll(p, out);
    return out;
}

RaycastResult EventSystem::firstHit(Vector2 position) const {
    auto hits = RaycastAll(position);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    if (Input::touchCount() > 0) return IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    // The frame of the button's release still counts as over the interface, while a mouse moving
    // with no button down does not.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
        return firstHit(Input::mousePosition().xy()).isValid();
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return firstHit(t.position).isValid();
    }
    // Only current touches are searched, so an id that matches none of them gives false.
    return false;
}

void EventSystem::hover(SceneObject* target) {
    SceneObject* old = pointer_.pointerEnter.get();
    if (old == target) return;
    // Exit goes out before pointerEnter changes, so its handlers still see the old object there.
    // Hover follows the object hit, not the handler: moving between two plain children of one
    // handler sends it an exit and then an enter.
    if (old)
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
            old, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    pointer_.pointerEnter = target;
    if (target)
        ExecuteEvents::ExecuteHierarchy<IPointerEnterHandler>(
            target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
}

void EventSystem::press(Vector2 position) {
    held_ = true;
    pointer_.position = position;
    pointer_.pressPosition = position;
    pointer_.delta = {0, 0};
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    // Set before OnInitializePotentialDrag is sent below, so a handler can clear it and let the
    // drag start on the first move.
    pointer_.useDragThreshold = true;
    pointer_.Reset();
    RaycastResult hit = firstHit(position);
    pointer_.pointerCurrentRaycast = hit;
    pointer_.pointerPressRaycast = hit;
    SceneObject* target = hit.gameObject.get();
    hover(target);

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // Without a pointer-down handler the click handler becomes the pressed object; release needs
    // that, as it clicks only the object stored in pointerPress.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    float now = Time::unscaledTime();
    if (pressed && pressed == pointer_.pointerPress.get() &&
        now - pointer_.clickTime < kDoubleClickSeconds)
        ++pointer_.clickCount;
    else
        pointer_.clickCount = 1;
    pointer_.clickTime = now;
    pointer_.pointerPress = pressed;
    pointer_.rawPointerPress = target;
    // Looked up apart from the pressed object, so the two can differ, as with a button inside a
    // scroll area.
    pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
    if (SceneObject* d = pointer_.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::move(Vector2 position) {
    // Must come before the position is overwritten, since it is the step from the previous one.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    RaycastResult hit = firstHit(position);
    pointer_.pointerCurrentRaycast = hit;
    hover(hit.gameObject.get());
    SceneObject* drag = pointer_.pointerDrag.get();
    if (!drag) return;
    if (!pointer_.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, an offset of (6, 8) gives 100
        // against 100 and starts the drag.
        float threshold = static_cast<float>(pixelDragThreshold);
        if (pointer_.useDragThreshold &&
            (position - pointer_.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // Set after the call, so OnBeginDrag handlers still read dragging as false.
        pointer_.dragging = true;
        // When another object takes the drag, the pressed one gets its up event now. Clearing
        // pointerPress keeps release from sending a second up or a click. If both are the same
        // object, the click stays possible.
        if (SceneObject* pressed = pointer_.pointerPress.get(); pressed != drag) {
            if (pressed)
                ExecuteEvents::Execute<IPointerUpHandler>(
                    pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            pointer_.pointerPress = nullptr;
            pointer_.rawPointerPress = nullptr;
        }
    }
    // The move that starts a drag also delivers its first OnDrag. The target is read again because
    // the handlers above can change pointer_.
    if (pointer_.dragging && pointer_.pointerDrag) {
        if (SceneObject* d = pointer_.pointerDrag.get())
            ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(pointer_); });
    }
}

// Sends up, click, drop and end drag in that order, and clears the press afterwards so that those
// handlers can still read it. A canceled release skips the ray cast, leaving no target, and sends
// only up, end drag and the hover's exit.
void EventSystem::release(Vector2 position, bool canceled) {
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    RaycastResult hit = canceled ? RaycastResult{} : firstHit(position);
    pointer_.pointerCurrentRaycast = hit;
    SceneObject* target = hit.gameObject.get();
    if (SceneObject* pressed = pointer_.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        // A click needs the handler found under the release point to be the pressed object, so
        // sliding off a button before letting go gives none.
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
        if (!canceled && pointer_.eligibleForClick && pointer_.pointerPress.get() == clickHandler &&
            clickHandler)
            ExecuteEvents::Execute<IPointerClickHandler>(
                clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging) {
        if (!canceled && target)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(
                target, [&](IDropHandler& h) { h.OnDrop(pointer_); });
        if (SceneObject* d = pointer_.pointerDrag.get())
            ExecuteEvents::Execute<IEndDragHandler>(
                d, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
    held_ = false;
    // The pointer is followed only while pressed, so the hover ends with the press.
    hover(nullptr);
}

void EventSystem::Process() {
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        pointer_.pointerId = t.fingerId;
        switch (t.phase) {
            case TouchPhase::Began:
                // A press still open when a new touch begins is canceled at its last position, so
                // each press gets its release.
                if (held_) release(pointer_.position, true);
                press(t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A touch already under way with no open press starts one here, for example when
                // this system was enabled in the middle of the touch.
                if (!held_)
                    press(t.position);
                else if (t.position != pointer_.position)
                    move(t.position);
                break;
            case TouchPhase::Ended:
                if (held_) release(t.position, false);
                break;
            case TouchPhase::Canceled:
                if (held_) release(t.position, true);
                break;
        }
        // While there is a touch, the mouse is not read.
        return;
    }
    Vector2 mouse = Input::mousePosition().xy();
    pointer_.pointerId = -1;
    if (Input::GetMouseButtonDown(0)) {
        if (held_) release(pointer_.position, true);
        press(mouse);
    }
    // Tested apart from the button going down, so a click that starts and ends within one frame
    // gets both press and release. Movement in the release frame goes straight to release and
    // sends no OnDrag.
    if (Input::GetMouseButtonUp(0)) {
        if (held_) release(mouse, false);
    } else if (held_ && Input::GetMouseButton(0)) {
        if (mouse != pointer_.position) move(mouse);
    } else if (held_) {
        // The press is open but the button is neither held nor just released, as when a touch
        // vanished without an end phase; it is canceled.
        release(pointer_.position, true);
    }
}

ORVIK_REGISTER_COMPONENT(engine::EventSystem, "EventSystem", s) {
    s.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace engine
