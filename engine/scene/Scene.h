#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Resources;

// The objects of one loaded scene, their lifecycle bookkeeping, their routines and systems.
class Scene {
  public:
    explicit Scene(std::string name = "scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the running engine steps. The engine sets it; lower floors that have no scene
    // at hand (Camera::main, the static physics queries, Instantiate without a parent) read it.
    static Scene* current();
    static void setCurrent(Scene* scene);

    const std::string& name() const { return name_; }
    // Free-form settings of the scene file ("settings"), read by the systems.
    nlohmann::json& settings() { return settings_; }
    const nlohmann::json& settings() const { return settings_; }

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);

    // "/A/B" from the roots; a bare name finds the first object of that name anywhere.
    SceneObject* Find(std::string_view path, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    const std::vector<Transform*>& roots() const { return roots_; }
    // Every object, in creation order.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Destruction is deferred to the end of the frame.
    void Destroy(Object* target, float delaySeconds = 0.0f);
    // Removes a subtree that was built but never activated (a broken instance).
    void DiscardUnactivated(SceneObject& obj) { destroyNow(obj, true); }

    // Systems, created on first use.
    template <class T>
    T& system() {
        if (T* s = findSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T* raw = owned.get();
        addSystem(std::move(owned));
        return *raw;
    }
    template <class T>
    T* findSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

    RoutineScheduler& routines() { return routines_; }
    // Where prefab and asset paths are looked up (set by the engine).
    Resources* resources() const { return resources_; }
    void setResources(Resources* r) { resources_ = r; }

    // While building a subtree (loading, instantiating) no hooks run; Activate then runs the
    // creation and enable steps of the new objects in order.
    class Batch {
      public:
        explicit Batch(Scene& s) : scene_(s) { ++scene_.batchDepth_; }
        ~Batch() { --scene_.batchDepth_; }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Scene& scene_;
    };
    bool building() const { return batchDepth_ > 0; }
    // Counts the changes that can move interface rectangles: objects and components made or
    // destroyed, parents changed, rectangles resized or re-anchored. A layout pass that finds it
    // unchanged has nothing to do.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    void noteLayoutChange() { ++layoutVersion_; }
    void Activate(const std::vector<SceneObject*>& newTops);

    // Frame phases, called by the engine.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void AdvanceDelayedDestroys(double time);
    void FlushDestroys();
    void NotifyQuit();
    void NotifyApplicationPause(bool paused);

  private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;

    void addSystem(std::unique_ptr<SceneSystem> s);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void runActivation(const std::vector<SceneObject*>& changed);
    void runDeactivation(const std::vector<SceneObject*>& changed);
    void addUpdating(Behaviour& b);
    void removeUpdating(Behaviour& b);
    void mergeUpdating();
    void compactUpdating();
    template <class F>
    void forEachUpdating(F&& f);
    void destroyNow(SceneObject& obj, bool eraseAtOnce);
    void eraseDoomed();
    void destroyComponentNow(Component& c);

    std::string name_;
    nlohmann::json settings_ = nlohmann::json::object();
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    RoutineScheduler routines_;

    std::vector<Behaviour*> updating_;  // sorted by instance id
    std::vector<Behaviour*> pendingAdd_;
    bool updatingDirty_ = false;
    int iterating_ = 0;
    std::vector<Behaviour*> startQueue_;

    struct PendingDestroy {
        Object* target;
        std::shared_ptr<LifeToken> life;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> delayedDestroys_;
    std::vector<SceneObject*> doomed_;  // destroyed, removed from objects_ in one pass
    int batchDepth_ = 0;
    std::uint64_t layoutVersion_ = 0;
    bool closing_ = false;
    Resources* resources_ = nullptr;
};

}  // namespace engine
