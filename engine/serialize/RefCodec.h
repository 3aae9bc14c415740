/*
 * Reads, copies and writes references between objects. Reading happens in two steps: the text is
 * checked at once, but the lookup is queued in ctx.deferred, because the target may not have been
 * created yet. Copying needs no path, since CloneContext already maps originals to copies.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldCodec.h"

namespace engine {

// Resolves a reference path: "/A/B" from the scene root, "./X", "../Y" or "X/Y" from `from`.
// Inactive objects are found too.
SceneObject* ResolveObjectPath(Scene& scene, SceneObject* from, std::string_view path);

// References are written as object paths, optionally naming a component: "/Hub/Door#BoxCollider2D".
// A component reference without "#Type" takes the first component of the field's type.
template <class T>
struct FieldCodec<Ref<T>> {
    static const char* label() { return "object path"; }
    static void read(const Json& j, Ref<T>& out, const LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string())
            return ctx.error(path, "expected an object path, got " + JsonKindName(j));
        std::string text = j.get<std::string>();
        if (text.empty()) {
            out.reset();
            return;
        }
        if (!ctx.deferred) return;
        LoadContext c = ctx;
        // The queued step writes through this pointer, so the Ref must stay alive at the same
        // address until the queue has run. The context is captured by value, but the scene, owner
        // and report it points to must also last that long.
        Ref<T>* target = &out;
        ctx.deferred->push_back([c, target, text, path]() {
            std::string objectPath = text;
            std::string typeName;
            // "/Hub/Door#BoxCollider2D" splits into "/Hub/Door" and "BoxCollider2D". In
            // "#BoxCollider2D" the object part is empty, which selects the owner.
            if (auto hash = text.find('#'); hash != std::string::npos) {
                objectPath = text.substr(0, hash);
                typeName = text.substr(hash + 1);
            }
            SceneObject* obj =
                objectPath.empty() ? c.owner : ResolveObjectPath(*c.scene, c.owner, objectPath);
            if (!obj) return c.error(path, "no object at \"" + objectPath + "\"");
            if constexpr (std::is_same_v<T, SceneObject>) {
                *target = obj;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &obj->transform();
            } else {
                for (auto& comp : obj->components()) {
                    // A named component must match the name and also cast to T; otherwise the
                    // search goes on.
                    if (!typeName.empty() && typeName != comp->typeName()) continue;
                    if (auto* t = dynamic_cast<T*>(comp.get())) {
                        *target = t;
                        return;
                    }
                }
                c.error(path, "the object \"" + objectPath + "\" has no " +
                                  (typeName.empty() ? std::string("component of the field's type")
                                                    : typeName));
            }
        });
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CloneContext& cc) {
        T* s = src.get();
        // remap returns the original itself when it lies outside the copied tree, so such
        // references keep their target.
        dst = s ? dynamic_cast<T*>(cc.remap(s)) : nullptr;
    }
    static Json write(const Ref<T>& r) {
        const T* t = r.get();
        // Null is written as JSON null, which read turns back into an empty reference.
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return t->path();
        } else {
            return t->gameObject().path();
        }
    }
};

}  // namespace engine
