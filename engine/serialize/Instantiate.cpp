/*
 * Creates object trees at run time, from a prefab or from a live object, and passes destroy
 * requests to the target's scene. The prefab overloads lead to SceneLoader::Instantiate, whose
 * report is logged here. A live object is copied in two passes: cloneTree builds the objects and
 * components and records which copy belongs to which original, then the registered fields are
 * copied using that map. The finished copy is activated last.
 */
#include "engine/serialize/Instantiate.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/SceneLoader.h"

namespace engine {

SceneObject* Instantiate(const Prefab& prefab, Transform* parent) {
    Scene* scene = parent ? &parent->scene() : Scene::current();
    if (!scene || !scene->resources()) {
        Log::Error("cannot instantiate " + prefab.contentPath + ": no scene is running");
        return nullptr;
    }
    LoadReport report;
    SceneObject* obj =
        SceneLoader::Instantiate(*scene, *scene->resources(), prefab, parent, report);
    if (!obj) Log::Error("cannot instantiate " + prefab.contentPath + ":\n" + report.text());
    // Warnings do not stop the load, so they are logged whether or not an object came back.
    for (const std::string& w : report.warnings) Log::Warning(w);
    return obj;
}

SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("cannot instantiate an empty prefab");
        return nullptr;
    }
    return Instantiate(*prefab, parent);
}

SceneObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    SceneObject* obj = Instantiate(prefab, parent);
    if (obj) {
        // The placement is set after the object has been built, so code that runs during the build
        // sees the transform as it was before.
        obj->transform().setPosition(position);
        obj->transform().setRotation(rotation);
    }
    return obj;
}

namespace {

// Copies one object and then its children, depth first. Component fields are not copied here; each
// component pair is added to `pairs` for the caller to fill in.
SceneObject* cloneTree(const SceneObject& src, Transform* parent, CloneContext& cc,
                       std::vector<std::pair<const Component*, Component*>>& pairs) {
    Scene& scene = src.scene();
    SceneObject* dst = scene.CreateObject(src.name(), parent);
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->SetActive(src.activeSelf());
    Transform& dt = dst->transform();
    const Transform& st = src.transform();
    dt.setLocalPosition(st.localPosition());
    dt.setLocalRotation(st.localRotation());
    dt.setLocalScale(st.localScale());
    cc.map[&src] = dst;
    cc.map[&st] = &dt;
    for (auto& c : src.components()) {
        // The new object already has its own Transform, filled in above, so a second one must not
        // be attached.
        if (c.get() == &st) continue;
        const ComponentType* type = ComponentRegistry::Find(c->typeName());
        if (!type) {
            Log::Error("cannot copy an unregistered component on " + src.path());
            continue;
        }
        Component* copy = dst->attach(type->create());
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
            dynamic_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
        cc.map[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : st.children()) cloneTree(child->gameObject(), &dt, cc, pairs);
    return dst;
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    Scene& scene = original.scene();
    CloneContext cc;
    std::vector<std::pair<const Component*, Component*>> pairs;
    SceneObject* top = nullptr;
    {
        Scene::Batch batch(scene);
        top = cloneTree(original, parent, cc, pairs);
        // Fields after all objects exist, so inner references land on the copies.
        for (auto& [src, dst] : pairs) {
            // The lookup needs no null test: cloneTree leaves unregistered components out of
            // `pairs`.
            const ComponentType* type = ComponentRegistry::Find(src->typeName());
            for (auto& f : type->fields()) f.copy(*dst, *src, cc);
        }
    }
    // The copied local position was relative to the original's parent. At the root it would mean
    // another place, so the original's position() is set instead.
    if (!parent) top->transform().setPosition(original.transform().position());
    scene.Activate({top});
    return top;
}

// A null target, or one that is neither a SceneObject nor a Component, is ignored.
void Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    Scene* scene = nullptr;
    if (auto* o = dynamic_cast<SceneObject*>(target))
        scene = &o->scene();
    else if (auto* c = dynamic_cast<Component*>(target))
        scene = &c->scene();
    if (scene) scene->Destroy(target, delaySeconds);
}

}  // namespace engine
