/*
 * Keeps the one-argument calls in a single map keyed by type name and method name.
 */
#include "engine/ui/UiCallRegistry.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so a registration made during static initialisation finds the map ready.
std::map<std::pair<std::string, std::string>, UiCallRegistry::Call, std::less<>>& calls() {
    static std::map<std::pair<std::string, std::string>, UiCallRegistry::Call, std::less<>> c;
    return c;
}
}  // namespace

int UiCallRegistry::add(const std::string& type, const std::string& method, Call call) {
    // A second registration of the same pair replaces the first.
    calls()[{type, method}] = std::move(call);
    return 0;
}

const UiCallRegistry::Call* UiCallRegistry::Find(std::string_view type, std::string_view method) {
    auto it = calls().find(std::make_pair(std::string(type), std::string(method)));
    return it == calls().end() ? nullptr : &it->second;
}

}  // namespace engine
