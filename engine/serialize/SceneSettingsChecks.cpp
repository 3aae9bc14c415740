/*
 * Keeps one process-wide list of settings checks and turns each failed check's text into a path
 * and a message.
 */
#include "engine/serialize/SceneSettingsChecks.h"

#include <vector>

namespace engine {

namespace {

// Built on first use, so Add works even from static initialisers in other files.
std::vector<SceneSettingsChecks::Check>& checks() {
    static std::vector<SceneSettingsChecks::Check> list;
    return list;
}

}  // namespace

int SceneSettingsChecks::Add(Check check) {
    checks().push_back(std::move(check));
    return static_cast<int>(checks().size());
}

void SceneSettingsChecks::Run(
    const nlohmann::json& settings,
    const std::function<void(const std::string& path, const std::string& message)>& report) {
    for (const Check& check : checks()) {
        const std::string error = check(settings);
        if (error.empty()) continue;
        // "/settings/a: expected b" is split at the first colon and space.
        const size_t colon = error.find(": ");
        if (colon == std::string::npos)
            report("/settings", error);
        else
            report(error.substr(0, colon), error.substr(colon + 2));
    }
}

}  // namespace engine
