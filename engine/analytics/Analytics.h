#pragma once

#include <filesystem>
#include <memory>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/CustomEventService.h"

namespace engine {

// Where game code finds the two analytics services. By default both write to the shared outbox
// (beside the preference file); a later uploader or a test installs its own.
class Analytics {
  public:
    static AnalyticsService& events();
    static CustomEventService& custom();
    static void InstallEvents(std::unique_ptr<AnalyticsService> service);
    static void InstallCustom(std::unique_ptr<CustomEventService> service);

    static AnalyticsOutbox& outbox();
    // Empty: beside the running engine's preference file (memory only without one).
    static void SetOutboxFile(std::filesystem::path file);
};

}  // namespace engine
