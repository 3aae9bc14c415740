/*
 * Carries a scene's behaviours through awake, enable, start, frame steps and destruction.
 * Activation wakes and enables them; an enabled one waits in startQueue_ until RunPendingStarts
 * calls its Start, and then joins the frame-step list through pendingAdd_. Destroy only queues its
 * target; FlushDestroys later runs the hooks and frees the memory. Hooks can call back into the
 * scene, so flags are set before a hook runs and read again after it.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/base/Check.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
Scene* g_current = nullptr;
}

Scene* Scene::current() { return g_current; }
void Scene::setCurrent(Scene* scene) { g_current = scene; }

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    closing_ = true;
    for (auto& s : systems_) s->SceneClosing();
    // Tear down in order: disable hooks, then destroy hooks, root by root.
    std::vector<Transform*> roots = roots_;
    // Walks a copy because destroyNow takes each root out of roots_. Freeing waits until all these
    // roots have run their hooks, so a later hook can still touch an earlier tree's memory.
    for (Transform* r : roots) destroyNow(r->gameObject(), false);
    eraseDoomed();
    // Frees what hooks created during the teardown; those objects get no hooks of their own.
    objects_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

void Scene::addSystem(std::unique_ptr<SceneSystem> s) {
    // Systems stay sorted by order(), and equal ones keep insertion order: adding a 10 to 0, 10,
    // 20 puts it between the old 10 and the 20.
    auto pos = std::upper_bound(
        systems_.begin(), systems_.end(), s->order(),
        [](int o, const std::unique_ptr<SceneSystem>& x) { return o < x->order(); });
    systems_.insert(pos, std::move(s));
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    Transform& t = obj->transform();
    t.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&t);
    noteLayoutChange();
    // While building, the object stays inactive until Activate. Otherwise it takes its parent's
    // state at once; no hooks are due, as it holds only a transform.
    if (!building()) {
        obj->activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy_ : true;
        obj->everActive_ = obj->activeInHierarchy_;
    }
    return obj;
}

namespace {
// For "A/B" this tries "B" under each root named "A" until one matches, so roots may share a name.
// Without a slash the root itself is the result.
SceneObject* findByPath(const std::vector<Transform*>& roots, std::string_view path) {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* r : roots) {
        if (r->gameObject().name() != first) continue;
        if (slash == std::string_view::npos) return &r->gameObject();
        if (Transform* t = r->Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::Find(std::string_view path, bool includeInactive) const {
    SceneObject* found = nullptr;
    if (!path.empty() && path.front() == '/') {
        found = findByPath(roots_, path.substr(1));
    } else if (path.find('/') != std::string_view::npos) {
        // A relative path can start at any object of that name.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (auto& o : objects_) {
            if (o->name() != first) continue;
            if (Transform* t = o->transform().Find(path.substr(slash + 1))) {
                if (includeInactive || t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        }
        return nullptr;
    } else {
        for (auto& o : objects_) {
            if (o->name() == path && (includeInactive || o->activeInHierarchy())) return o.get();
        }
        return nullptr;
    }
    // Just the absolute form gets here. Its first match decides: if that one is inactive the
    // result is null, with no search for another.
    if (found && !includeInactive && !found->activeInHierarchy()) return nullptr;
    return found;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// ---- lifecycle ------------------------------------------------------------------------------

void Scene::enableBehaviour(Behaviour& b) {
    if (b.live_) return;
    ORVIK_CHECK(b.gameObject().activeInHierarchy_, "a behaviour of an inactive object was enabled");
    // Set before the hook, so that an OnEnable which disables its own behaviour finds it live and
    // gets a matching OnDisable.
    b.live_ = true;
    b.OnEnable();
    if (!b.live_) return;  // its own OnEnable turned it off again
    if (b.started_) {
        addUpdating(b);
    } else if (!b.startQueued_) {
        // Disabling leaves the queue entry in place, so this flag keeps a behaviour toggled off
        // and on before its Start from being queued twice.
        b.startQueued_ = true;
        startQueue_.push_back(&b);
    }
}

void Scene::disableBehaviour(Behaviour& b) {
    if (!b.live_) return;
    // Cleared first, so a nested disable from OnDisable returns at the check above instead of
    // running the hook again.
    b.live_ = false;
    removeUpdating(b);
    routines_.StopAll(b);
    b.OnDisable();
}

void Scene::runActivation(const std::vector<SceneObject*>& changed) {
    // Callers set activeInHierarchy_ on the whole list beforehand, so the first Awake already sees
    // the complete subtree as active.
    for (SceneObject* o : changed) {
        if (!o->activeInHierarchy_) continue;  // switched off again by an earlier hook
        o->everActive_ = true;
        // Components added by a hook are handled by attach(), so walk by index.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
            if (!b || !o->activeInHierarchy_) continue;
            // Awake runs once, even for a behaviour that is not enabled. It may switch off the
            // behaviour or its object, hence the fresh check before enabling.
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (b->enabled_ && o->activeInHierarchy_) enableBehaviour(*b);
        }
    }
}

void Scene::runDeactivation(const std::vector<SceneObject*>& changed) {
    for (SceneObject* o : changed) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
            if (!b) continue;
            if (b->live_) {
                disableBehaviour(*b);
            } else {
                routines_.StopAll(*b);  // routines started while it was disabled
            }
        }
    }
}

// Collects first and sets flags afterwards. A new object listed together with its new parent is
// therefore skipped on its own account, the parent still being inactive, and is reached through
// the parent instead. Objects under an inactive parent wait for that parent's activation.
void Scene::Activate(const std::vector<SceneObject*>& newTops) {
    std::vector<SceneObject*> changed;
    for (SceneObject* top : newTops) {
        Transform* parent = top->transform().parent();
        bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
        if (parentActive) top->collectActivationChange(true, changed);
    }
    for (SceneObject* o : changed) o->activeInHierarchy_ = true;
    runActivation(changed);
}

// ---- frame-step list ------------------------------------------------------------------------

void Scene::addUpdating(Behaviour& b) {
    ORVIK_CHECK(b.live_ && b.started_, "only started, enabled behaviours take frame steps");
    // updatable_ says whether the behaviour takes steps, listed_ whether it has an entry in
    // updating_ or pendingAdd_. One re-enabled before compaction still has its entry and must not
    // get a second.
    b.updatable_ = true;
    if (!b.listed_) {
        b.listed_ = true;
        pendingAdd_.push_back(&b);
    }
}

void Scene::removeUpdating(Behaviour& b) {
    // Only marks the entry: a frame pass may be walking updating_ by index right now.
    if (b.updatable_) {
        b.updatable_ = false;
        updatingDirty_ = true;
    }
}

void Scene::compactUpdating() {
    if (!updatingDirty_ || iterating_ > 0) return;
    // Clears listed_ as the entry goes, so that a later addUpdating inserts the behaviour again.
    auto keep = [](Behaviour* b) {
        if (b->updatable_) return true;
        b->listed_ = false;
        return false;
    };
    updating_.erase(
        std::remove_if(updating_.begin(), updating_.end(), [&](Behaviour* b) { return !keep(b); }),
        updating_.end());
    pendingAdd_.erase(std::remove_if(pendingAdd_.begin(), pendingAdd_.end(),
                                     [&](Behaviour* b) { return !keep(b); }),
                      pendingAdd_.end());
    updatingDirty_ = false;
}

void Scene::mergeUpdating() {
    compactUpdating();
    if (pendingAdd_.empty() || iterating_ > 0) return;
    // Sorts just the additions and merges them in: ids 2, 7 with pending 5, 3 become 2, 3, 5, 7.
    // The merge relies on updating_ being sorted already, which compaction preserves.
    auto byId = [](Behaviour* a, Behaviour* b) { return a->instanceId() < b->instanceId(); };
    std::sort(pendingAdd_.begin(), pendingAdd_.end(), byId);
    size_t mid = updating_.size();
    updating_.insert(updating_.end(), pendingAdd_.begin(), pendingAdd_.end());
    std::inplace_merge(updating_.begin(), updating_.begin() + static_cast<std::ptrdiff_t>(mid),
                       updating_.end(), byId);
    pendingAdd_.clear();
}

template <class F>
void Scene::forEachUpdating(F&& f) {
    mergeUpdating();
    // While this count is above zero the list is neither compacted nor merged, so indices hold
    // even in a nested pass. Behaviours added meanwhile wait in pendingAdd_ and miss this pass;
    // those disabled meanwhile are skipped by the updatable_ test.
    ++iterating_;
    const size_t n = updating_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updating_[i];
        if (b->updatable_) f(*b);
    }
    --iterating_;
    mergeUpdating();
}

void Scene::RunPendingStarts() {
    std::vector<Behaviour*> queue;
    queue.swap(startQueue_);
    // Cleared for the whole queue before any Start runs, so a behaviour that an earlier Start
    // turns off can be queued again when enabled. If that leaves it in both queues, started_ makes
    // the second entry a no-op.
    for (Behaviour* b : queue) b->startQueued_ = false;
    for (Behaviour* b : queue) {
        if (!b->live_ || b->started_) continue;  // disabled meanwhile: queued again when enabled
        // Set before the hook, so a behaviour re-enabled inside its own Start goes to the
        // frame-step list, not back to the start queue.
        b->started_ = true;
        b->Start();
        if (b->live_) addUpdating(*b);
    }
}

void Scene::RunFixedUpdate() {
    forEachUpdating([](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunUpdate() {
    forEachUpdating([](Behaviour& b) { b.Update(); });
}

void Scene::RunLateUpdate() {
    forEachUpdating([](Behaviour& b) { b.LateUpdate(); });
}

// Uses the frame-step list, so behaviours that are disabled or not yet started are not told.
void Scene::NotifyQuit() {
    forEachUpdating([](Behaviour& b) { b.OnApplicationQuit(); });
}

void Scene::NotifyApplicationPause(bool paused) {
    forEachUpdating([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

// ---- destruction ----------------------------------------------------------------------------

void Scene::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    const Scene* owner = nullptr;
    if (auto* obj = dynamic_cast<SceneObject*>(target)) owner = &obj->scene();
    if (auto* c = dynamic_cast<Component*>(target)) owner = &c->scene();
    ORVIK_CHECK(owner == this, "an object is destroyed through another scene");
    if (delaySeconds > 0.0f) {
        // The deadline is on the routine clock: at time 10 a delay of 2.5 falls due at 12.5. Until
        // then destroyQueued_ stays false.
        delayedDestroys_.push_back({target, target->life(), routines_.time() + delaySeconds});
        return;
    }
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        if (obj->destroyQueued_) return;
        obj->destroyQueued_ = true;
    }
    destroyQueue_.push_back({target, target->life(), 0.0});
}

void Scene::AdvanceDelayedDestroys(double time) {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.life->alive) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (time >= d.at) {
            // Copied out because erasing the entry invalidates d. The index stays put, since the
            // next entry moves into this slot.
            Object* t = d.target;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            Destroy(t);
        } else {
            ++i;
        }
    }
}

void Scene::FlushDestroys() {
    // Hooks may queue further destroys; those land in the emptied queue and are handled by another
    // round of the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<PendingDestroy> batch;
        batch.swap(destroyQueue_);
        for (auto& d : batch) {
            if (!d.life->alive) continue;  // gone with a parent destroyed earlier in the batch
            if (auto* obj = dynamic_cast<SceneObject*>(d.target)) {
                destroyNow(*obj, false);
            } else if (auto* c = dynamic_cast<Component*>(d.target)) {
                destroyComponentNow(*c);
            }
        }
        // Freed only after the whole batch, since later entries may point into objects destroyed
        // earlier in it.
        eraseDoomed();
    }
}

// Frees destroyed objects in one pass, after dropping every list entry that points into them.
void Scene::eraseDoomed() {
    if (doomed_.empty()) return;
    compactUpdating();
    // Must come before the objects are erased, because the test reads each behaviour's owner.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Behaviour* b) { return !b->gameObject().life()->alive; }),
                      startQueue_.end());
    // Sorted by address for the binary search below, so one pass over objects_ is enough however
    // many are doomed.
    std::sort(doomed_.begin(), doomed_.end());
    const size_t before = objects_.size();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& p) {
                                      return std::binary_search(doomed_.begin(), doomed_.end(),
                                                                p.get());
                                  }),
                   objects_.end());
    const size_t erased = before - objects_.size();
    const size_t doomed = doomed_.size();
    doomed_.clear();
    ORVIK_CHECK(erased == doomed, "a destroyed object was missing from the scene's list");
}

namespace {
// Parents come before their children, which sets the order of the destroy hooks.
void collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) collectSubtree(c->gameObject(), out);
}
}  // namespace

// Runs the hooks, unlinks the subtree and marks it dead. The memory stays until eraseDoomed, which
// runs here only when eraseAtOnce is set.
void Scene::destroyNow(SceneObject& obj, bool eraseAtOnce) {
    std::vector<SceneObject*> subtree;
    collectSubtree(obj, subtree);
    // Disable hooks for whatever is running, then destroy hooks for what was ever awake.
    std::vector<SceneObject*> active;
    for (SceneObject* o : subtree)
        if (o->activeInHierarchy_) active.push_back(o);
    for (SceneObject* o : active) o->activeInHierarchy_ = false;
    runDeactivation(subtree);
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
                if (b->awoken_) b->OnDestroy();
                // Stops again, as the disable and destroy hooks may have started new routines.
                routines_.StopAll(*b);
                b->updatable_ = false;
            }
        }
    }
    updatingDirty_ = true;

    Transform& t = obj.transform();
    // Only the top is unlinked; links inside the subtree can stay because it is freed as a whole.
    auto& siblings = t.parent_ ? t.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
    noteLayoutChange();

    // From here on a Ref to any of these objects reads as empty, although the objects still exist
    // in memory.
    for (SceneObject* o : subtree) o->markDead();
    doomed_.insert(doomed_.end(), subtree.begin(), subtree.end());
    if (eraseAtOnce) eraseDoomed();
}

void Scene::destroyComponentNow(Component& c) {
    SceneObject& o = c.gameObject();
    noteLayoutChange();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        disableBehaviour(*b);
        // disableBehaviour does nothing for a behaviour that is not live, so routines started
        // while it was disabled are stopped here.
        routines_.StopAll(*b);
        if (b->awoken_) b->OnDestroy();
        b->updatable_ = false;
        updatingDirty_ = true;
        // The list entries must go before the component is freed below, or they would dangle.
        compactUpdating();
        startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), b),
                          startQueue_.end());
    }
    auto& list = o.components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
}

}  // namespace engine
