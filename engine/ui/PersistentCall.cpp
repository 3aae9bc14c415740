/*
 * Resolves and runs event handlers that are named in scene files. The codec's read takes the text
 * apart at once but leaves finding the object to the deferred list, where Offers also checks that
 * the operation exists. At run time Invoke picks the argument, then passes the call to the
 * matching components through callOn. For clones, copy sends the target through remap, and write
 * turns a handler back into JSON in its object form.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/UiCallRegistry.h"

namespace engine {

namespace {

bool callOn(Component& c, const std::string& method, const Json& arg) {
    const char* type = c.typeName();
    // UiCallRegistry is asked only when there is a value to pass. Without a value, or without an
    // entry there, the plain operation from ComponentRegistry runs and any value is dropped.
    if (!arg.is_null()) {
        if (const auto* call = UiCallRegistry::Find(type, method)) return (*call)(c, arg);
    }
    if (const ComponentType* t = ComponentRegistry::Find(type)) return t->Invoke(c, method);
    return false;
}

bool offeredBy(const Component& c, const std::string& method) {
    if (UiCallRegistry::Find(c.typeName(), method)) return true;
    const ComponentType* t = ComponentRegistry::Find(c.typeName());
    return t && t->hasMethod(method);
}

}  // namespace

bool PersistentCall::Offers(const SceneObject& obj, const std::string& component,
                            const std::string& method, std::string& problem) {
    if (component.empty() && method == "SetActive") return true;
    // typeFound only chooses the message: either the component type is absent, or it is there and
    // lacks the operation. With no type given it starts true.
    bool typeFound = component.empty();
    for (auto& c : obj.components()) {
        if (!component.empty() && component != c->typeName()) continue;
        typeFound = true;
        if (offeredBy(*c, method)) return true;
    }
    problem = typeFound ? "no operation \"" + method + "\" on " +
                              (component.empty() ? "the object \"" + obj.path() + "\"" : component)
                        : "the object \"" + obj.path() + "\" has no " + component;
    return false;
}

bool PersistentCall::Invoke(const Json& dynamic) const {
    SceneObject* obj = target.get();
    if (!obj) {
        Log::Error("interface handler \"" + text + "\": its object no longer exists");
        return false;
    }
    // A written argument wins: with false in the file, a toggle that sends true still passes
    // false.
    const Json& arg = argument.is_null() ? dynamic : argument;
    // Without a component type SetActive belongs to the object itself, so it is handled before the
    // components are tried, and it must have a boolean.
    if (component.empty() && method == "SetActive") {
        if (!arg.is_boolean()) {
            Log::Error("interface handler \"" + text + "\": SetActive needs true or false");
            return false;
        }
        obj->SetActive(arg.get<bool>());
        return true;
    }
    bool taken = false;
    // Snapshot: a handler may add components.
    std::vector<Component*> list;
    for (auto& c : obj->components()) list.push_back(c.get());
    for (Component* c : list) {
        if (!component.empty() && component != c->typeName()) continue;
        if (callOn(*c, method, arg)) {
            taken = true;
            // A named type stops at the first component that takes the call; without a type each
            // component gets its turn.
            if (!component.empty()) break;
        }
    }
    if (!taken)
        Log::Error("interface handler \"" + text + "\": nothing on \"" + obj->path() + "\" took " +
                   method);
    return taken;
}

void FieldCodec<PersistentCall>::read(const Json& j, PersistentCall& out, const LoadContext& ctx,
                                      const std::string& path) {
    std::string targetText;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hash = s.find('#');
        // The dot is looked for after the #, so dots in the object path do no harm:
        // "/UI/Panel.2#Menu.Open" splits into "/UI/Panel.2", "Menu" and "Open".
        auto dot = hash == std::string::npos ? std::string::npos : s.find('.', hash);
        if (hash == std::string::npos || dot == std::string::npos || dot + 1 >= s.size()) {
            return ctx.error(path, "expected \"objectPath#Component.Method\", got \"" + s + "\"");
        }
        targetText = s.substr(0, hash);
        out.component = s.substr(hash + 1, dot - hash - 1);
        out.method = s.substr(dot + 1);
        out.text = s;
    } else if (j.is_object()) {
        if (!j.contains("target") || !j["target"].is_string())
            return ctx.error(path + "/target", "expected the object path of the handler");
        if (!j.contains("method") || !j["method"].is_string())
            return ctx.error(path + "/method", "expected the name of the operation");
        std::string t = j["target"].get<std::string>();
        if (auto hash = t.find('#'); hash != std::string::npos) {
            targetText = t.substr(0, hash);
            out.component = t.substr(hash + 1);
        } else {
            targetText = t;
        }
        out.method = j["method"].get<std::string>();
        out.argument = j.contains("argument") ? j["argument"] : Json();
        out.text = t + "." + out.method;
        // An unknown key is reported, but the handler is still set up.
        for (auto& [k, v] : j.items())
            if (k != "target" && k != "method" && k != "argument")
                ctx.error(path + "/" + k, "unknown key (expected target, method, argument)");
    } else {
        return ctx.error(path, std::string("expected a handler, got ") + JsonKindName(j));
    }
    if (!ctx.deferred) return;
    // The context is copied because the lambda outlives this call. The lambda also keeps the
    // address of out, so the handler must not move before the deferred list has run.
    LoadContext c = ctx;
    PersistentCall* call = &out;
    ctx.deferred->push_back([c, call, targetText, path]() {
        SceneObject* obj =
            targetText.empty() ? c.owner : ResolveObjectPath(*c.scene, c.owner, targetText);
        if (!obj) return c.error(path, "no object at \"" + targetText + "\"");
        call->target = obj;
        std::string problem;
        if (!PersistentCall::Offers(*obj, call->component, call->method, problem))
            c.error(path, problem);
    });
}

void FieldCodec<PersistentCall>::copy(PersistentCall& dst, const PersistentCall& src,
                                      const CloneContext& cc) {
    dst = src;
    SceneObject* s = src.target.get();
    // A missing target, or one that remap does not turn into a SceneObject, leaves the copy
    // without a target.
    dst.target = s ? dynamic_cast<SceneObject*>(cc.remap(s)) : nullptr;
}

Json FieldCodec<PersistentCall>::write(const PersistentCall& c) {
    Json j{{"target",
            c.target ? c.target->path() + (c.component.empty() ? "" : "#" + c.component) : ""},
           {"method", c.method}};
    if (!c.argument.is_null()) j["argument"] = c.argument;
    return j;
}

}  // namespace engine
