#pragma once

#include <charconv>
#include <type_traits>

namespace engine {

// std::from_chars and std::to_chars for floating point (shortest text that reads back the
// same), also with a standard library that has them for integers only (the browser build's).
// Same rules as the standard ones: no leading spaces or '+', "inf" and "nan" read, a value out
// of range reported and `value` left as it was.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);

// The versions built on strtof / strtod / snprintf that stand in for a missing library
// function; compiled everywhere so they are checked against the standard ones.
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result PortableFloatToChars(char* first, char* last, float value);

// Integers go to the standard library; floating point to the functions above.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return FloatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace engine
