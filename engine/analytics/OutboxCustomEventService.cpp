/*
 * Vets a custom event's name and its number of values, then appends it to the outbox as one JSON
 * line. An event that fails either check is logged, dropped and reported to the caller through the
 * result code.
 */
#include "engine/analytics/OutboxCustomEventService.h"

#include "engine/app/Log.h"

namespace engine {

AnalyticsResult OutboxCustomEventService::CustomEvent(std::string_view name,
                                                      const AnalyticsValues& values) {
    if (name.empty() || name.size() > 100) {
        Log::Warning("analytics: custom event name \"" + std::string(name) +
                     "\" is empty or too long; dropped");
        return AnalyticsResult::InvalidData;
    }
    if (values.size() > kMaxValues) {
        Log::Warning("analytics: custom event \"" + std::string(name) + "\" has " +
                     std::to_string(values.size()) + " values (at most " +
                     std::to_string(kMaxValues) + "); dropped");
        return AnalyticsResult::TooManyItems;
    }
    // Starts as an object instead of null, so an event without values is written with "params":
    // {}.
    nlohmann::json params = nlohmann::json::object();
    // The generic lambda takes whichever alternative the variant holds and stores it with that
    // type, not as text.
    for (const auto& entry : values)
        std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
    outbox_.Append({{"service", "custom"},
                    {"kind", "custom_event"},
                    {"name", std::string(name)},
                    {"params", params}});
    return AnalyticsResult::Ok;
}

}  // namespace engine
