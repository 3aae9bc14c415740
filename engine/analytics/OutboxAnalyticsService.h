#pragma once

#include <atomic>
#include <thread>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsService.h"

namespace engine {

// The default named-event service: every call becomes a line in the outbox; nothing leaves the
// device. Its readiness check makes sure the outbox can be written, on a worker thread.
class OutboxAnalyticsService : public AnalyticsService {
  public:
    explicit OutboxAnalyticsService(AnalyticsOutbox& outbox) : outbox_(outbox) {}
    ~OutboxAnalyticsService() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    Readiness readiness() const override { return readiness_.load(); }

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view value) override;
    void LogEvent(std::string_view name, std::string_view parameterName, int64_t value) override;
    void LogEvent(std::string_view name, std::string_view parameterName, double value) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // Waits for a running readiness check to finish (shutdown, tests).
    void Join();

  private:
    bool acceptName(std::string_view what, std::string_view name) const;
    void event(std::string_view name, nlohmann::json params);

    AnalyticsOutbox& outbox_;
    std::atomic<Readiness> readiness_{Readiness::Pending};
    std::thread worker_;
};

}  // namespace engine
