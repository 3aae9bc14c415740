#pragma once

#include <string_view>

#include "engine/analytics/AnalyticsValue.h"

namespace engine {

enum class AnalyticsResult { Ok, InvalidData, TooManyItems };

// The analytics service of custom events with a dictionary of named values (the periodic
// per-world report). Main thread only.
class CustomEventService {
  public:
    static constexpr size_t kMaxValues = 10;

    virtual ~CustomEventService() = default;
    virtual AnalyticsResult CustomEvent(std::string_view name,
                                        const AnalyticsValues& values = {}) = 0;
};

}  // namespace engine
