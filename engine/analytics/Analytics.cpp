/*
 * Keeps one process-wide outbox and two analytics services that are built on first use, unless one
 * was installed before. The default services are handed a reference to the outbox, so the outbox
 * is replaced only after both are gone.
 */
#include "engine/analytics/Analytics.h"

#include "engine/analytics/OutboxAnalyticsService.h"
#include "engine/analytics/OutboxCustomEventService.h"
#include "engine/base/ClassStatics.h"

namespace engine {

namespace {

struct State {
    // The outbox outlives the services that write to it.
    std::unique_ptr<AnalyticsOutbox> outbox = std::make_unique<AnalyticsOutbox>();
    std::unique_ptr<AnalyticsService> events;
    std::unique_ptr<CustomEventService> custom;
};

// Built at the first call, so it does not depend on the order in which static objects are
// initialised.
State& state() {
    static State s;
    return s;
}

// A fresh outbox and fresh services for every test; a running readiness check is waited for.
[[maybe_unused]] const int kReset = ClassStatics::Register([] {
    state().events.reset();
    state().custom.reset();
    state().outbox = std::make_unique<AnalyticsOutbox>();
});

}  // namespace

AnalyticsOutbox& Analytics::outbox() { return *state().outbox; }

void Analytics::SetOutboxFile(std::filesystem::path file) {
    state().outbox->setFile(std::move(file));
}

AnalyticsService& Analytics::events() {
    if (!state().events) state().events = std::make_unique<OutboxAnalyticsService>(*state().outbox);
    return *state().events;
}

CustomEventService& Analytics::custom() {
    if (!state().custom)
        state().custom = std::make_unique<OutboxCustomEventService>(*state().outbox);
    return *state().custom;
}

void Analytics::InstallEvents(std::unique_ptr<AnalyticsService> service) {
    // Destroys the previous service, so references from earlier events() calls end here.
    // Installing null brings the default back at the next call.
    state().events = std::move(service);
}
void Analytics::InstallCustom(std::unique_ptr<CustomEventService> service) {
    state().custom = std::move(service);
}

}  // namespace engine
