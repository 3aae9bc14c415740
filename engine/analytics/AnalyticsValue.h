#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// A named value of a custom analytics event.
using AnalyticsValue = std::variant<bool, int, double, std::string>;
using AnalyticsValues = std::map<std::string, AnalyticsValue>;

}  // namespace engine
