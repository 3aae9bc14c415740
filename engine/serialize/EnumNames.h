#pragma once

#include <map>
#include <string>

namespace engine {

// Optional names for enum values in content files; numbers are always accepted.
template <class E>
struct EnumNames {
    static const std::map<std::string, int>* names() { return nullptr; }
};

#define ORVIK_ENUM_NAMES(E, ...)                                    \
    template <>                                                     \
    struct engine::EnumNames<E> {                                   \
        static const std::map<std::string, int>* names() {          \
            static const std::map<std::string, int> n{__VA_ARGS__}; \
            return &n;                                              \
        }                                                           \
    }

}  // namespace engine
