#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Routes the pointer (the first touch, else the left mouse button) to the interface once per
// frame, before the frame steps: pointer-down, up, click, drag and drop events go to the
// object hit (see ExecuteEvents). A press that turns into a drag of another object (a scroll
// area behind a button) gives up its click.
class EventSystem : public Behaviour {
    ORVIK_COMPONENT("EventSystem")
  public:
    // Pixels the pointer must travel before a drag starts.
    int pixelDragThreshold = 10;

    // The enabled event system of the running scene.
    static EventSystem* current();

    // Whether the first touch (or the held mouse button) is over an interface ray-cast target.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Hits of every enabled ray caster, front-most first (canvas order, then drawing order).
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    const PointerEventData& pointer() const { return pointer_; }

    // Reads this frame's input and delivers the events.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void press(Vector2 position);
    void move(Vector2 position);
    void release(Vector2 position, bool canceled);
    void hover(SceneObject* target);
    RaycastResult firstHit(Vector2 position) const;

    PointerEventData pointer_;
    bool held_ = false;
};

}  // namespace engine
