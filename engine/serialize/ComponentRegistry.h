#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentName.h"
#include "engine/serialize/FieldCodec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string label;  // what the content must hold, for error messages and tools
    std::function<void(Component&, const Json&, const LoadContext&, const std::string&)> read;
    std::function<void(Component&, const Component&, const CloneContext&)> copy;
    std::function<Json(const Component&)> write;
};

// A registered component type: how to create it, its fields as content names them, and the
// named operations that animation events, buttons and messages can call.
class ComponentType {
  public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;

    const FieldInfo* field(std::string_view fieldName) const;
    const std::vector<FieldInfo>& fields() const;
    bool Invoke(Component& c, std::string_view method) const;
    bool hasMethod(std::string_view method) const;

  private:
    template <class T>
    friend class Schema;
    friend class ComponentRegistry;
    void build() const;

    mutable bool built_ = false;
    std::function<void(ComponentType&)> describe_;
    std::vector<std::string> bases_;
    mutable std::vector<FieldInfo> fields_;
    mutable std::map<std::string, std::function<void(Component&)>, std::less<>> methods_;
};

template <class T>
class Schema {
  public:
    explicit Schema(ComponentType& t) : type_(t) {}

    // Fields and operations of a registered base type are inherited.
    Schema& base(const std::string& baseName) {
        type_.bases_.push_back(baseName);
        return *this;
    }
    // A field whose numbers keep to a narrower range than their type's (sizes, orders); a value
    // outside it is reported and leaves the field as it was.
    template <class M, class C>
    Schema& field(const std::string& name, M C::*member, FieldRule rule) {
        field(name, member);
        FieldInfo& f = type_.fields_.back();
        f.label += std::string(" (") + rule.expected() + ")";
        f.read = [member, rule](Component& c, const Json& j, const LoadContext& ctx,
                                const std::string& path) {
            M value = static_cast<T&>(c).*member;
            FieldCodec<M>::read(j, value, ctx, path);
            if (CheckFieldRule(value, rule, ctx, path)) static_cast<T&>(c).*member = value;
        };
        return *this;
    }
    template <class M, class C>
    Schema& field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.label = FieldCodec<M>::label();
        f.read = [member](Component& c, const Json& j, const LoadContext& ctx,
                          const std::string& path) {
            FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx, path);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneContext& cc) {
            FieldCodec<M>::copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member,
                                cc);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<M>::write(static_cast<const T&>(c).*member);
        };
        type_.fields_.push_back(std::move(f));
        return *this;
    }
    template <class C>
    Schema& method(const std::string& name, void (C::*fn)()) {
        type_.methods_[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

  private:
    ComponentType& type_;
};

class ComponentRegistry {
  public:
    template <class T>
    static int Register(const std::string& name, void (*describe)(Schema<T>&)) {
        ComponentType& t = add(name);
        t.create = [] { return std::make_unique<T>(); };
        t.describe_ = [describe](ComponentType& self) {
            Schema<T> s(self);
            describe(s);
        };
        return 0;
    }
    static const ComponentType* Find(std::string_view name);
    static std::vector<std::string> Names();

  private:
    static ComponentType& add(const std::string& name);
};

#define ORVIK_CAT2(a, b) a##b
#define ORVIK_CAT(a, b) ORVIK_CAT2(a, b)

// Registers a component type with its schema, in the type's source file:
//   ORVIK_REGISTER_COMPONENT(game::Door, "Door", s) { s.field("target", &game::Door::target); }
// (Named by a counter, not the line, so that source files built together in one unit differ.)
#define ORVIK_REGISTER_COMPONENT(Type, Name, schemaVar) \
    ORVIK_REGISTER_COMPONENT_AS(Type, Name, schemaVar, __COUNTER__)
#define ORVIK_REGISTER_COMPONENT_AS(Type, Name, schemaVar, id)                             \
    static void ORVIK_CAT(orvikDescribe_, id)(::engine::Schema<Type>&);                    \
    [[maybe_unused]] static const int ORVIK_CAT(orvikRegistered_, id) =                    \
        ::engine::ComponentRegistry::Register<Type>(Name, &ORVIK_CAT(orvikDescribe_, id)); \
    /* NOLINTNEXTLINE(bugprone-macro-parentheses): a parameter name */                     \
    static void ORVIK_CAT(orvikDescribe_, id)([[maybe_unused]] ::engine::Schema<Type> & schemaVar)

}  // namespace engine
