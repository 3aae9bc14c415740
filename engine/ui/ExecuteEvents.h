#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Delivery of pointer events to behaviours by interface.
class ExecuteEvents {
  public:
    template <class H>
    static bool CanHandle(const SceneObject& obj) {
        for (auto& c : obj.components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        }
        return false;
    }

    // The object, from `start` up through its parents, that handles H.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Calls `fn` on every enabled H on `obj`; returns whether there was one.
    template <class H>
    static bool Execute(SceneObject* obj, const std::function<void(H&)>& fn) {
        if (!obj) return false;
        std::vector<H*> targets;
        for (auto& c : obj->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) targets.push_back(h);
        }
        Ref<SceneObject> alive(obj);
        for (H* h : targets) {
            if (!alive) break;
            fn(*h);
        }
        return !targets.empty();
    }

    // Executes on the first handler up the hierarchy; returns the object that handled it.
    template <class H>
    static SceneObject* ExecuteHierarchy(SceneObject* start, const std::function<void(H&)>& fn) {
        SceneObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine
