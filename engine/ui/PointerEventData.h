#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class GraphicRaycaster;
class Graphic;

// One hit of an interface ray cast.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // drawing position inside the canvas; bigger is in front
    Vector2 screenPosition;
    Vector3 worldPosition;  // in the canvas's world space
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The state of one pointer (the first touch or the mouse) as the event system tracks it, and
// the record handed to every pointer event.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;

    Ref<SceneObject> pointerEnter;     // object under the pointer
    Ref<SceneObject> pointerPress;     // object that took the press
    Ref<SceneObject> rawPointerPress;  // object hit when pressed
    Ref<SceneObject> pointerDrag;      // object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    void Reset() { used = false; }
};

}  // namespace engine
