/*
 * Gives the readiness check's outcome as one available state and three reasons for failure, with a
 * fixed text for each.
 */
#pragma once

namespace engine {

// Outcome of an analytics service's readiness check.
enum class DependencyStatus {
    Available,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableOther
};

inline const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace engine
