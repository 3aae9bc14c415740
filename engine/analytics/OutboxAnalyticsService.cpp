/*
 * Writes analytics events and user properties as JSON lines to an outbox, and checks whether the
 * outbox file can be written. The LogEvent overloads vet a parameter name where there is one, then
 * go through event(), which vets the event name and builds the line; SetUserProperty builds its
 * own. The check reports through the readiness flag first and the callback second. Logging does
 * not look at that flag, so lines are appended whatever the check has found.
 */
#include "engine/analytics/OutboxAnalyticsService.h"

#include "engine/base/Log.h"

namespace engine {

// The worker writes to readiness_ through its captured this, and destroying a joinable std::thread
// ends the program, so the thread has to finish before the members go.
OutboxAnalyticsService::~OutboxAnalyticsService() { Join(); }

void OutboxAnalyticsService::Join() {
    if (worker_.joinable()) worker_.join();
}

void OutboxAnalyticsService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    // Assigning to a std::thread that is still joinable calls std::terminate. Joining first also
    // keeps an older check from overwriting the Pending set on the next line.
    Join();
    readiness_ = Readiness::Pending;
    // The path is settled here, on the main thread; the worker only touches the file system and
    // the flag.
    std::filesystem::path file = outbox_.file();
    auto check = [this, file, done = std::move(done)] {
        std::string why;
        bool ok = AnalyticsOutbox::Writable(file, why);
        // Stored before the callback runs, so readiness() called from inside `done` already gives
        // the result.
        readiness_ = ok ? Readiness::Available : Readiness::Unavailable;
        // `done` runs on the worker thread in threaded builds, and before the outer call returns
        // in the browser build without threads.
        if (done) done(ok ? DependencyStatus::Available : DependencyStatus::UnavailablePermission);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads; its file system is in memory, so the check is quick.
    check();
#else
    worker_ = std::thread(std::move(check));
#endif
}

// The limit counts bytes, not characters: a name of 40 three-byte characters has 120 bytes and is
// dropped.
bool OutboxAnalyticsService::acceptName(std::string_view what, std::string_view name) const {
    if (!name.empty() && name.size() <= 100) return true;
    Log::Warning("analytics: " + std::string(what) + " name \"" + std::string(name) +
                 "\" is empty or too long; dropped");
    return false;
}

void OutboxAnalyticsService::event(std::string_view name, nlohmann::json params) {
    if (!acceptName("event", name)) return;
    nlohmann::json line = {{"service", "events"}, {"kind", "event"}, {"name", std::string(name)}};
    // A plain event passes null, so its line carries no "params" key at all.
    if (!params.is_null()) line["params"] = std::move(params);
    outbox_.Append(std::move(line));
}

void OutboxAnalyticsService::LogEvent(std::string_view name) { event(name, nullptr); }

void OutboxAnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                      std::string_view value) {
    if (!acceptName("parameter", parameterName)) return;
    event(name, {{std::string(parameterName), std::string(value)}});
}

void OutboxAnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                      int64_t value) {
    if (!acceptName("parameter", parameterName)) return;
    // A string followed by a value makes nlohmann::json build an object such as {"score": 5}, in
    // which the number stays a number.
    event(name, {{std::string(parameterName), value}});
}

void OutboxAnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                      double value) {
    if (!acceptName("parameter", parameterName)) return;
    event(name, {{std::string(parameterName), value}});
}

void OutboxAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    if (!acceptName("user property", name)) return;
    outbox_.Append({{"service", "events"},
                    {"kind", "user_property"},
                    {"name", std::string(name)},
                    {"value", std::string(value)}});
}

}  // namespace engine
