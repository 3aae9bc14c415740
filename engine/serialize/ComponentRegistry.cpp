/*
 * Keeps the map of component types by name and completes each type the first time it is asked for.
 * Registration stores only a name, a factory and a describe function. Find and the ComponentType
 * queries then run build(), which lets the type list its own fields and methods and merges in
 * those of its bases.
 */
#include "engine/serialize/ComponentRegistry.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& types() {
    // Created on first use, because registrations run from static initialisers of other source
    // files, whose order is not fixed.
    static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> t;
    return t;
}
}  // namespace

ComponentType& ComponentRegistry::add(const std::string& name) {
    auto& slot = types()[name];
    if (slot) Log::Error("component type registered twice: " + name);
    slot = std::make_unique<ComponentType>();
    slot->name = name;
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = types().find(name);
    if (it == types().end()) return nullptr;
    it->second->build();
    return it->second.get();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : types()) out.push_back(k);
    return out;
}

// Described lazily, so a base registered in another file is always there by then.
void ComponentType::build() const {
    if (built_) return;
    // Set before the bases are looked up, so types that name each other as base end the recursion
    // instead of looping.
    built_ = true;
    auto* self = const_cast<ComponentType*>(this);
    if (describe_) describe_(*self);
    std::vector<FieldInfo> inherited;
    for (auto& baseName : bases_) {
        const ComponentType* b = ComponentRegistry::Find(baseName);
        if (!b) {
            Log::Error("component type " + name + " names an unknown base " + baseName);
            continue;
        }
        for (auto& f : b->fields()) inherited.push_back(f);
        // emplace keeps an existing entry, so a type's own method wins over a base's of the same
        // name, and an earlier base over a later one.
        for (auto& [k, m] : b->methods_) methods_.emplace(k, m);
    }
    fields_.insert(fields_.begin(), inherited.begin(), inherited.end());
}

const std::vector<FieldInfo>& ComponentType::fields() const {
    build();
    return fields_;
}

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (auto& f : fields())
        if (f.name == fieldName) return &f;
    return nullptr;
}

bool ComponentType::Invoke(Component& c, std::string_view method) const {
    build();
    auto it = methods_.find(method);
    if (it == methods_.end()) return false;
    // The stored function casts c to the registered type without a check, so c must be of that
    // type or derived from it.
    it->second(c);
    return true;
}

bool ComponentType::hasMethod(std::string_view method) const {
    build();
    return methods_.find(method) != methods_.end();
}

}  // namespace engine
