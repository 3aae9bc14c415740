#pragma once

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/CustomEventService.h"

namespace engine {

// The default custom-event service: every event with its values becomes a line in the outbox.
class OutboxCustomEventService : public CustomEventService {
  public:
    explicit OutboxCustomEventService(AnalyticsOutbox& outbox) : outbox_(outbox) {}
    AnalyticsResult CustomEvent(std::string_view name, const AnalyticsValues& values = {}) override;

  private:
    AnalyticsOutbox& outbox_;
};

}  // namespace engine
