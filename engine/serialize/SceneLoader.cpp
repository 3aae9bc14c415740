/*
 * Turns parsed scene and prefab JSON into object trees in a scene. One Builder serves one load and
 * walks the JSON recursively: readDocument takes a file's settings and includes, buildObject
 * creates an object or expands a prefab, and applyObject writes the keys onto it, going back to
 * buildList for children. A fault is added to the report and the walk goes on, so one load can
 * list many. Work queued by field readers runs after the whole tree is built. Activation comes
 * last, and only if the load added no error.
 */
#include "engine/serialize/SceneLoader.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/JsonFile.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/SceneSettingsChecks.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

using Json = nlohmann::json;

// Notes for people reading the JSON; documents, objects and components skip these keys without an
// error.
bool isComment(const std::string& key) { return key == "//" || key == "comment"; }

// The name shown in messages; a prefab with no content path is named by its file instead.
std::string contentName(const Prefab& p) {
    return p.contentPath.empty() ? p.file.string() : p.contentPath;
}

// Holds the state of a single load: the open includes, the prefabs being placed, the depth and
// object counters and the deferred queue. Each load makes a new one, so the limits start again
// from zero.
class Builder {
  public:
    Builder(Scene& scene, Resources& res, LoadReport& report)
        : scene_(scene), res_(res), report_(report) {}

    void error(const std::string& file, const std::string& path, const std::string& msg) {
        report_.add(file, path, msg);
    }

    // Builds every entry of an "objects" list under `parent`.
    void buildList(const Json& list, const fs::path& file, const std::string& path,
                   Transform* parent, std::vector<SceneObject*>& tops) {
        if (!list.is_array())
            return error(file.string(), path,
                         "expected a list of objects, got " + JsonKindName(list));
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            // Paths grow one key or index at a time, so the third child of the first object is
            // reported as "/objects/0/children/2".
            std::string p = path + "/" + std::to_string(i);
            if (entry.is_object() && entry.contains("include")) {
                // Extra keys are an error, but the include is still followed so that faults in the
                // included file are reported in the same load.
                if (entry.size() != 1)
                    error(file.string(), p, "an include entry holds nothing but \"include\"");
                includeInto(entry["include"], file, p + "/include", parent, tops);
                continue;
            }
            // A null result has already made the load fail, so the entry is just left out and its
            // siblings are still built.
            if (SceneObject* o = buildObject(entry, file, p, parent)) tops.push_back(o);
        }
    }

    // Reads another document in place: its objects land under the same `parent` and in the same
    // `tops` as if they had been written here.
    void includeInto(const Json& name, const fs::path& file, const std::string& path,
                     Transform* parent, std::vector<SceneObject*>& tops) {
        if (!name.is_string())
            return error(file.string(), path, "expected a file name, got " + JsonKindName(name));
        auto target = resolveInclude(file, name.get<std::string>(), path);
        if (!target) return;
        // Only files still being read are in the set. Including one file twice side by side is
        // allowed; including it from within itself is not.
        if (including_.count(*target))
            return error(file.string(), path, "includes itself through " + target->string());
        std::string err;
        auto doc = ReadJsonFile(*target, err);
        if (!doc) {
            // The reader's message is recorded as it stands, without the including file and path
            // that error() would add.
            report_.errors.push_back(err);
            return;
        }
        including_.insert(*target);
        readDocument(*doc, *target, parent, tops);
        // Must be undone after reading, or a second, separate include of this file would be
        // reported as a cycle.
        including_.erase(*target);
    }

    // Names are relative to the folder of the file that includes them, but the resource lookup
    // wants them relative to the content root. With root /game, "../props/b.json" in
    // /game/scenes/a.json becomes /game/props/b.json and then "props/b.json".
    std::optional<fs::path> resolveInclude(const fs::path& from, const std::string& name,
                                           const std::string& path) {
        std::error_code ec;
        fs::path dir = fs::absolute(from, ec).parent_path();
        fs::path rootAbs = fs::absolute(res_.root(), ec).lexically_normal();
        // Normalising folds the ".." parts first, so a name that climbs out of the root shows up
        // as a relative path that starts with "..".
        fs::path rel = (dir / name).lexically_normal().lexically_relative(rootAbs);
        std::string relText = rel.generic_string();
        if (!Resources::IsSafeRelativePath(relText)) {
            error(from.string(), path, "\"" + name + "\" is outside the content folder");
            return std::nullopt;
        }
        auto found = res_.Resolve(relText, {".json"});
        if (!found) error(from.string(), path, "no file \"" + name + "\"");
        return found;
    }

    void readDocument(const Json& doc, const fs::path& file, Transform* parent,
                      std::vector<SceneObject*>& tops) {
        if (!doc.is_object())
            return error(file.string(), "", "expected a scene object with \"objects\"");
        // nlohmann::json keeps object keys sorted, so "include" is handled before "settings"
        // however the file is written. Settings from files in the include list are therefore
        // merged first, and this file's own values win over them.
        for (auto& [key, value] : doc.items()) {
            if (key == "settings") {
                if (!value.is_object()) {
                    error(file.string(), "/settings", "expected an object");
                } else {
                    // The checks see this file's settings alone, not the result of merging them
                    // with what earlier files set.
                    SceneSettingsChecks::Run(value,
                                             [&](const std::string& at, const std::string& m) {
                                                 error(file.string(), at, m);
                                             });
                    // A merge patch combines nested objects key by key, replaces other values and
                    // removes a key whose value is null. Patching {"a":{"b":1}} with {"a":{"c":2}}
                    // keeps both b and c.
                    scene_.settings().merge_patch(value);
                }
            } else if (key == "include") {
                if (!value.is_array()) {
                    error(file.string(), "/include", "expected a list of file names");
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i)
                    includeInto(value[i], file, "/include/" + std::to_string(i), parent, tops);
            } else if (key != "objects" && !isComment(key)) {
                error(file.string(), "/" + key,
                      "unknown key (expected settings, include or objects)");
            }
        }
        // Done after the loop, so objects from the include list come before this file's own in
        // `tops`, and this file's settings are already merged.
        if (doc.contains("objects")) buildList(doc["objects"], file, "/objects", parent, tops);
    }

    // Builds one entry and its subtree. A plain entry creates an object; a prefab entry first
    // builds the prefab's root by recursion, then applies its own keys on top of the result. Null
    // is returned only when the load already has an error, which Instantiate relies on.
    SceneObject* buildObject(const Json& j, const fs::path& file, const std::string& path,
                             Transform* parent) {
        if (!j.is_object()) {
            error(file.string(), path, "expected an object, got " + JsonKindName(j));
            return nullptr;
        }
        SceneObject* obj = nullptr;
        if (j.contains("prefab")) {
            const Json& p = j["prefab"];
            if (!p.is_string()) {
                error(file.string(), path + "/prefab", "expected a prefab path");
                return nullptr;
            }
            std::string err;
            auto prefab = res_.Load<Prefab>(p.get<std::string>(), err);
            if (!prefab) {
                error(file.string(), path + "/prefab", err);
                return nullptr;
            }
            // A prefab that places itself, directly or through others, would never end.
            auto again = std::find_if(placing_.begin(), placing_.end(),
                                      [&](const auto& e) { return e.first == prefab->file; });
            if (again != placing_.end()) {
                // Lists the loop from its first member: if A places B and B places A, the message
                // reads "A -> B -> A".
                std::string chain;
                for (auto it = again; it != placing_.end(); ++it) chain += it->second + " -> ";
                error(file.string(), path + "/prefab",
                      "the prefab \"" + contentName(*prefab) + "\" places itself (" + chain +
                          contentName(*prefab) + ")");
                return nullptr;
            }
            // On the stack only while the prefab's own tree is built. It is popped before the
            // placing entry's keys are applied, so an instance of A may be given another A under
            // "children" without counting as a cycle.
            placing_.emplace_back(prefab->file, contentName(*prefab));
            // The path restarts at "" because errors inside the prefab are reported against the
            // prefab's file, not the file that places it.
            obj = buildObject(prefab->root, prefab->file, "", parent);
            placing_.pop_back();
            if (!obj) return nullptr;
            ++depth_;  // the instance's own children sit one level below it
            applyObject(*obj, j, file, path, true);
            --depth_;
        } else {
            // Tops are built at depth 0, so the deepest object accepted is at depth 63, which
            // makes 64 levels. Prefab entries need no check of their own, since their recursion
            // ends in a plain entry that comes through here.
            if (depth_ >= kMaxObjectDepth) {
                error(file.string(), path,
                      "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                          " levels (counting children, included files and prefabs)");
                return nullptr;
            }
            // The count keeps rising past the limit, and only object 100001 reports it. Later ones
            // return null quietly, so a huge file gives one error and not thousands.
            if (++created_ > kMaxObjectsPerLoad) {
                if (created_ == kMaxObjectsPerLoad + 1) {
                    // Names the prefabs being placed at that moment, outermost first, as in "
                    // (placing A -> B)"; it stays empty when the object comes straight from a
                    // scene file.
                    std::string chain;
                    for (const auto& [f, name] : placing_)
                        chain += (chain.empty() ? " (placing " : " -> ") + name;
                    error(file.string(), path,
                          "more than " + std::to_string(kMaxObjectsPerLoad) +
                              " objects in one load" + (chain.empty() ? "" : chain + ")"));
                }
                return nullptr;
            }
            obj = scene_.CreateObject("", parent);
            // Children are built inside applyObject, so the depth has to be raised around that
            // call.
            ++depth_;
            applyObject(*obj, j, file, path, false);
            --depth_;
        }
        return obj;
    }

    // Instantiate hands the prefab's root straight to buildObject and so skips the push done for a
    // "prefab" key. Calling this first lets the cycle check know the outermost prefab too.
    void beginPrefab(const Prefab& prefab) {
        placing_.emplace_back(prefab.file, contentName(prefab));
    }

    // Writes the keys present in `j` onto an existing object; absent keys leave it as it is, which
    // is how an instance keeps the prefab's values. `isInstance` also admits "prefab" and
    // "overrides" and lets components be patched. Keys come in sorted order, so "children" and
    // "components" are done before "overrides".
    void applyObject(SceneObject& obj, const Json& j, const fs::path& file, const std::string& path,
                     bool isInstance) {
        std::string f = file.string();
        for (auto& [key, value] : j.items()) {
            std::string p = path + "/" + key;
            if (key == "name") {
                if (value.is_string())
                    obj.setName(value.get<std::string>());
                else
                    error(f, p, "expected a string");
            } else if (key == "tag") {
                if (value.is_string())
                    obj.setTag(value.get<std::string>());
                else
                    error(f, p, "expected a string");
            } else if (key == "layer") {
                // int64 so that a huge number cannot wrap into 0..31.
                if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
                    value.get<std::int64_t>() < 32)
                    obj.setLayer(static_cast<int>(value.get<std::int64_t>()));
                else
                    error(f, p, "expected a layer number from 0 to 31");
            } else if (key == "active") {
                if (value.is_boolean())
                    obj.SetActive(value.get<bool>());
                else
                    error(f, p, "expected true or false");
            } else if (key == "position") {
                // The current value is passed in and written back, so whatever the codec leaves
                // unwritten is kept and not reset.
                Vector3 v = obj.transform().localPosition();
                FieldCodec<Vector3>::read(value, v, ctx(f, &obj), p);
                obj.transform().setLocalPosition(v);
            } else if (key == "rotation") {
                Quaternion q = obj.transform().localRotation();
                FieldCodec<Quaternion>::read(value, q, ctx(f, &obj), p);
                obj.transform().setLocalRotation(q);
            } else if (key == "scale") {
                const double limit = ContentLimits::kMaxScale;
                // A single number scales all three axes: 2 gives (2, 2, 2).
                if (value.is_number()) {
                    double s = 1;
                    if (ReadNumber(value, s, limit, ctx(f, &obj), p)) {
                        const float fs = static_cast<float>(s);
                        obj.transform().setLocalScale({fs, fs, fs});
                    }
                } else {
                    Vector3 v = obj.transform().localScale();
                    // Two numbers set z to 1, so [2, 3] gives (2, 3, 1) even if the prefab had
                    // another z. In the other cases z starts from the current scale.
                    float xyz[3] = {v.x, v.y, value.is_array() && value.size() == 2 ? 1.0f : v.z};
                    if (ReadFloats(value, xyz, 2, 3, ctx(f, &obj), p, limit))
                        obj.transform().setLocalScale({xyz[0], xyz[1], xyz[2]});
                }
            } else if (key == "components") {
                applyComponents(obj, value, file, p, isInstance);
            } else if (key == "children") {
                // Collected only because buildList needs somewhere to put them. Children hang
                // under their parent's transform and must not join `tops`.
                std::vector<SceneObject*> kids;
                buildList(value, file, p, &obj.transform(), kids);
            } else if (key == "overrides" && isInstance) {
                applyOverrides(obj, value, file, p);
            } else if (key == "prefab" && isInstance) {
                // handled by buildObject
            } else if (!isComment(key)) {
                error(f, p,
                      "unknown key (expected name, tag, layer, active, position, rotation, scale, "
                      "components, "
                      "children" +
                          std::string(isInstance ? ", prefab, overrides" : "") + ")");
            }
        }
    }

    // Patches objects deep inside an instance. Each key is a path looked up from the instance's
    // own transform, and its value goes through applyObject as for an instance, so {"Arm/Hand":
    // {"layer": 3}} changes just that child's layer.
    void applyOverrides(SceneObject& obj, const Json& value, const fs::path& file,
                        const std::string& path) {
        if (!value.is_object())
            return error(file.string(), path, "expected an object of child paths");
        for (auto& [childPath, patch] : value.items()) {
            std::string p = path + "/" + childPath;
            Transform* t = obj.transform().Find(childPath);
            if (!t) {
                error(file.string(), p, "the prefab has no child \"" + childPath + "\"");
                continue;
            }
            if (!patch.is_object()) {
                error(file.string(), p, "expected an object");
                continue;
            }
            applyObject(t->gameObject(), patch, file, p, true);
        }
    }

    // Gives field readers what they need to report errors and queue work. The pointers lead into
    // this Builder and the objects it refers to, so a context must not be used after the Builder
    // is gone.
    LoadContext ctx(const std::string& file, SceneObject* owner) {
        LoadContext c;
        c.file = file;
        c.report = &report_;
        c.scene = &scene_;
        c.owner = owner;
        c.resources = &res_;
        c.deferred = &deferred_;
        return c;
    }

    // On a new object every valid entry attaches a component. On an instance an entry patches the
    // first component of its type that no earlier entry has used, and attaches a new one if none
    // is left. With two of a type in the prefab and three entries, two are patched and the third
    // is added.
    void applyComponents(SceneObject& obj, const Json& list, const fs::path& file,
                         const std::string& path, bool isInstance) {
        std::string f = file.string();
        if (!list.is_array()) return error(f, path, "expected a list of components");
        std::set<Component*> overridden;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& cj = list[i];
            std::string p = path + "/" + std::to_string(i);
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                error(f, p, "expected a component with a \"type\"");
                continue;
            }
            std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type) {
                error(f, p + "/type", "unknown component type \"" + typeName + "\"");
                continue;
            }
            Component* target = nullptr;
            // Refused so that a list entry cannot attach a second transform or set it by another
            // route.
            if (typeName == "Transform") {
                error(f, p + "/type", "the transform is set with position, rotation and scale");
                continue;
            }
            if (isInstance) {
                for (auto& c : obj.components()) {
                    if (c->typeName() == typeName && !overridden.count(c.get())) {
                        target = c.get();
                        break;
                    }
                }
            }
            if (!target) target = obj.attach(type->create());
            // Newly attached components are recorded too; otherwise the next entry of the same
            // type would patch the one just added.
            overridden.insert(target);
            readFields(*type, *target, cj, ctx(f, &obj), p);
        }
    }

    // Fields missing from the JSON are not touched: a new component keeps what create() gave it, a
    // patched one keeps the prefab's values.
    void readFields(const ComponentType& type, Component& c, const Json& cj,
                    const LoadContext& context, const std::string& path) {
        for (auto& [key, value] : cj.items()) {
            if (key == "type" || isComment(key)) continue;
            std::string p = path + "/" + key;
            // Handled here and not through the type's field list, because the flag belongs to
            // Behaviour; a component of another kind has none to set.
            if (key == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(&c);
                if (!b) {
                    context.error(p, type.name + " has no enabled flag");
                } else if (!value.is_boolean()) {
                    context.error(p, "expected true or false");
                } else {
                    b->SetEnabled(value.get<bool>());
                }
                continue;
            }
            const FieldInfo* field = type.field(key);
            if (!field) {
                std::string known;
                for (auto& fi : type.fields()) known += (known.empty() ? "" : ", ") + fi.name;
                context.error(p,
                              "unknown field of " + type.name +
                                  (known.empty() ? " (it has none)" : " (known: " + known + ")"));
                continue;
            }
            field->read(c, value, context, p);
        }
    }

    void resolveDeferred() {
        // Reference readers may queue more work (nested instances), so drain until empty.
        while (!deferred_.empty()) {
            // Callbacks may push to deferred_ while they run, which would invalidate a loop over
            // it. Each round therefore runs a batch moved out of the member, and the clear makes
            // the moved-from vector surely empty.
            auto batch = std::move(deferred_);
            deferred_.clear();
            for (auto& d : batch) d();
        }
    }

    Scene& scene_;
    Resources& res_;
    LoadReport& report_;
    std::vector<std::function<void()>> deferred_;
    std::set<fs::path> including_;
    // Prefabs being built (file, content path), outermost first.
    std::vector<std::pair<fs::path, std::string>> placing_;
    int depth_ = 0;
    // Never lowered, so it counts objects across all includes and prefabs of the load.
    int created_ = 0;
};

}  // namespace

// Success means that this call added no error, so a report that already holds some can be passed
// in. On failure, or without `activate`, the built objects stay in the scene unactivated and are
// the caller's to deal with.
bool SceneLoader::LoadDocument(Scene& scene, Resources& resources, const Json& doc,
                               const fs::path& file, LoadReport& report, bool activate) {
    size_t before = report.errors.size();
    std::vector<SceneObject*> tops;
    {
        // The inner scope ends the batch, after the deferred work has run, before Activate is
        // called.
        Scene::Batch batch(scene);
        Builder b(scene, resources, report);
        b.readDocument(doc, file, nullptr, tops);
        b.resolveDeferred();
    }
    bool ok = report.errors.size() == before;
    if (ok && activate) scene.Activate(tops);
    return ok;
}

bool SceneLoader::LoadFile(Scene& scene, Resources& resources, const fs::path& fileIn,
                           LoadReport& report, bool activate) {
    std::error_code ec;
    // Includes are resolved against this file's folder, so the path is made absolute first. The
    // error_code overload reports failure without throwing.
    const fs::path file = fs::absolute(fileIn, ec).lexically_normal();
    std::string err;
    auto doc = ReadJsonFile(file, err);
    if (!doc) {
        report.errors.push_back(err);
        return false;
    }
    return LoadDocument(scene, resources, *doc, file, report, activate);
}

// Unlike a scene load, this cleans up after itself: a tree built with errors is discarded before
// null is returned.
SceneObject* SceneLoader::Instantiate(Scene& scene, Resources& resources, const Prefab& prefab,
                                      Transform* parent, LoadReport& report) {
    size_t before = report.errors.size();
    SceneObject* obj = nullptr;
    {
        Scene::Batch batch(scene);
        Builder b(scene, resources, report);
        b.beginPrefab(prefab);
        obj = b.buildObject(prefab.root, prefab.file, "", parent);
        b.resolveDeferred();
    }
    if (report.errors.size() != before) {
        // The root itself may have been refused, which leaves nothing to discard.
        if (obj) scene.DiscardUnactivated(*obj);
        return nullptr;
    }
    // `obj` cannot be null here, because buildObject returns null only once an error has been
    // reported.
    scene.Activate({obj});
    return obj;
}

}  // namespace engine
