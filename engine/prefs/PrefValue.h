#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// One saved value: a 32-bit int, a 32-bit float or a text; one type per key.
using PrefValue = std::variant<int, float, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
