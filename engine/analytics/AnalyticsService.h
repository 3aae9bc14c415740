#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/analytics/DependencyStatus.h"

namespace engine {

// The analytics service of named events (optionally with one grouped parameter) and user
// properties. Before using it the game runs its readiness check, which completes on a worker
// thread; everything else is called on the main thread.
class AnalyticsService {
  public:
    // The parameter name under which events carry their group value ("Padlock" / "Pad_Med_Armour").
    static constexpr const char* kParameterGroupId = "group_id";

    enum class Readiness { Pending, Available, Unavailable };

    virtual ~AnalyticsService() = default;

    // Starts the readiness check. `done` runs once, on the worker thread, with the outcome; the
    // caller should only set a flag there (the game master's analyticsAvailable).
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // The outcome so far; safe to read from any thread.
    virtual Readiness readiness() const = 0;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName,
                          std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, int64_t value) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, double value) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace engine
