#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Checks of a scene file's "settings" that the modules reading them register, so a bad value
// is a load error naming the file and the place, like any other field.
class SceneSettingsChecks {
  public:
    // `check` gets the file's settings object and returns "" or "/settings/...: what was expected".
    using Check = std::function<std::string(const nlohmann::json& settings)>;
    static int Add(Check check);
    // Every registered check's error on `settings`, in registration order.
    static void Run(
        const nlohmann::json& settings,
        const std::function<void(const std::string& path, const std::string& message)>& report);
};

}  // namespace engine
