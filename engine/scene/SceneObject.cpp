/*
 * Keeps an object's own active flag, its effective state in the hierarchy and its components'
 * hooks in step. A change first collects the affected subtree, then updates every flag in it, and
 * only then lets the scene run hooks, so no hook sees a half-switched subtree. While the scene is
 * building, hooks are left to Scene::Activate.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

// The transform is made here, so it is the first component and transform() is valid from the
// start.
SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    std::string p;
    // Walks upward and prepends: "/C", then "/B/C", then "/A/B/C".
    for (const Transform* t = transform_; t; t = t->parent()) p = "/" + t->gameObject().name() + p;
    return p;
}

Component* SceneObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    scene_->noteLayoutChange();
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (b && !scene_->building() && activeInHierarchy_) {
        // Marked before the hook, so an activation walk that reaches this component does not wake
        // it again.
        b->awoken_ = true;
        b->Awake();
        if (b->enabled_ && activeInHierarchy_) scene_->enableBehaviour(*b);
    }
    return raw;
}

// Reads the old flags, so it must run before they change. When activating, a child with
// activeSelf_ off is left out with everything below it.
void SceneObject::collectActivationChange(bool becomingActive, std::vector<SceneObject*>& out) {
    if (becomingActive) {
        if (!activeSelf_ || activeInHierarchy_) return;
    } else if (!activeInHierarchy_) {
        return;
    }
    out.push_back(this);
    for (Transform* c : transform_->children())
        c->gameObject().collectActivationChange(becomingActive, out);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    if (!value) {
        std::vector<SceneObject*> changed;
        if (!scene_->building()) collectActivationChange(false, changed);
        activeSelf_ = false;
        for (SceneObject* o : changed) o->activeInHierarchy_ = false;
        scene_->runDeactivation(changed);
        return;
    }
    activeSelf_ = true;
    if (scene_->building()) return;
    Transform* parent = transform_->parent();
    // Under an inactive parent only the own flag changes; the hooks wait for the parent.
    if (parent && !parent->gameObject().activeInHierarchy_) return;
    std::vector<SceneObject*> changed;
    collectActivationChange(true, changed);
    for (SceneObject* o : changed) o->activeInHierarchy_ = true;
    scene_->runActivation(changed);
}

void SceneObject::refreshActiveInHierarchy() {
    if (scene_->building()) return;
    Transform* parent = transform_->parent();
    bool should = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    std::vector<SceneObject*> changed;
    collectActivationChange(should, changed);
    for (SceneObject* o : changed) o->activeInHierarchy_ = should;
    if (should) {
        scene_->runActivation(changed);
    } else {
        scene_->runDeactivation(changed);
    }
}

bool SceneObject::SendMessage(std::string_view method) {
    bool taken = false;
    // Walks by index because an operation may add components, which then get the message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (const ComponentType* type = ComponentRegistry::Find(c->typeName())) {
            if (type->Invoke(*c, method)) taken = true;
        }
    }
    return taken;
}

}  // namespace engine
