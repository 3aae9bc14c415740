#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldCodec.h"

namespace engine {

// A handler written in a scene file: an object, optionally one of its component types, and an
// operation. Written as "/UI/Panel#UIController.OpenPause", or as
// { "target": "/UI/Panel", "method": "SetActive", "argument": false }.
// Without a component type the operation goes to every component that has it, like a message;
// "SetActive" on an object switches it. Without an argument the event's own value (a toggle's
// state, a scroll bar's value) is passed to operations that take one.
struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    nlohmann::json argument;  // null: none
    std::string text;         // as written, for messages and tools

    // Runs the call; `dynamic` is the event's own value or null. Logs and returns false when the
    // target or its operation is missing.
    bool Invoke(const nlohmann::json& dynamic) const;
    // Whether `obj` offers the operation (checked when the scene is read).
    static bool Offers(const SceneObject& obj, const std::string& component,
                       const std::string& method, std::string& problem);
};

template <>
struct FieldCodec<PersistentCall> {
    static const char* label() { return "\"path#Type.Method\" or { target, method, argument }"; }
    static void read(const Json& j, PersistentCall& out, const LoadContext& ctx,
                     const std::string& path);
    static void copy(PersistentCall& dst, const PersistentCall& src, const CloneContext& cc);
    static Json write(const PersistentCall& c);
};

}  // namespace engine
