/*
 * Sends events, user properties and custom events through the static Analytics accessors and
 * compares them with what reaches the outbox, as JSON lines on disk and as lines in memory. Each
 * test builds its TestHarness before it touches Analytics, and the harness options decide whether
 * the outbox has a file. The readiness test points the outbox at other paths and follows the
 * dependency check, whose callback runs on another thread and hands its result back through an
 * atomic flag that the test polls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/analytics/Analytics.h"
#include "engine/testing/TestHarness.h"

namespace fs = std::filesystem;
using engine::Analytics;
using engine::AnalyticsService;
using engine::testing::TestHarness;
using nlohmann::json;

namespace {

// Every line is parsed by itself, so a blank or half-written line makes json::parse throw and
// fails the test. A file that cannot be opened gives an empty vector, which the caller catches
// through its size assertion.
std::vector<json> ReadLines(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// Waits (without a time limit that could fail a slow machine) for the worker to report.
void WaitForCheck(const std::atomic<bool>& done) {
    // Gives up after 10000 sleeps of at least 1 ms each, so a callback that never comes ends the
    // wait after ten seconds or more.
    for (int i = 0; i < 10000 && !done.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(done.load());
}

}  // namespace

TEST(Analytics, EveryCallIsOneJsonLineInTheOutboxBesideThePreferences) {
    TestHarness::Options o;
    o.persistPrefs = true;
    TestHarness h(o);
    // Moves the clock off zero, so that the "t" of the first event can be told from an unset time.
    h.Advance(0.5f);

    auto& events = Analytics::events();
    events.LogEvent("tutorial_begin");
    events.LogEvent("Padlock", AnalyticsService::kParameterGroupId, "Pad_Med_Armour");
    events.LogEvent("EndGame_Time", "minutes", int64_t{42});
    events.SetUserProperty("current_level", "3");
    EXPECT_EQ(Analytics::custom().CustomEvent("_CadeadoMedievalCorreto", {{"quantidade", 2}}),
              engine::AnalyticsResult::Ok);
    Analytics::custom().CustomEvent("_TempoTotalaMedieval",
                                    {{"tempo", 61.5}, {"world", std::string("Medieval")}});
    Analytics::custom().CustomEvent("_TotalItensMovQntdeA");

    const fs::path file = h.tempDir() / engine::AnalyticsOutbox::kFileName;
    EXPECT_EQ(Analytics::outbox().file(), file);
    auto lines = ReadLines(file);
    // Four calls went through events and three through custom. The assertion is fatal because the
    // indices below need all seven lines.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["service"], "events");
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "tutorial_begin");
    // The events service leaves "params" out when there are none, while a custom event without
    // values still writes an empty object (the last line).
    EXPECT_FALSE(lines[0].contains("params"));
    EXPECT_NEAR(lines[0]["t"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(lines[1]["params"], (json{{"group_id", "Pad_Med_Armour"}}));
    EXPECT_EQ(lines[2]["params"]["minutes"], 42);
    EXPECT_EQ(lines[3]["kind"], "user_property");
    EXPECT_EQ(lines[3]["name"], "current_level");
    EXPECT_EQ(lines[3]["value"], "3");
    EXPECT_EQ(lines[4]["service"], "custom");
    EXPECT_EQ(lines[4]["params"]["quantidade"], 2);
    EXPECT_DOUBLE_EQ(lines[5]["params"]["tempo"].get<double>(), 61.5);
    EXPECT_EQ(lines[5]["params"]["world"], "Medieval");
    EXPECT_EQ(lines[6]["params"], json::object());
    EXPECT_EQ(Analytics::outbox().lines().size(), 7u);
}

TEST(Analytics, BadCallsAreDroppedWithAWarning) {
    TestHarness h;  // no preference file: the outbox stays in memory
    EXPECT_TRUE(Analytics::outbox().file().empty());
    Analytics::events().LogEvent("");
    Analytics::events().LogEvent("Boss", "", "Boss_1_start");
    engine::AnalyticsValues many;
    // Eleven values, v0 to v10, are already too many for one custom event.
    for (int i = 0; i < 11; ++i) many["v" + std::to_string(i)] = i;
    EXPECT_EQ(Analytics::custom().CustomEvent("_Report", many),
              engine::AnalyticsResult::TooManyItems);
    EXPECT_EQ(Analytics::custom().CustomEvent(""), engine::AnalyticsResult::InvalidData);
    EXPECT_TRUE(Analytics::outbox().lines().empty());
    // One warning for each rejected call: the empty event name, the empty parameter name, the
    // oversized value map and the empty custom name.
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 4u);
}

TEST(Analytics, TheReadinessCheckReportsOnItsOwnThreadThroughOneFlag) {
    TestHarness h;
    fs::path dir = h.tempDir() / "store";
    Analytics::SetOutboxFile(dir / "outbox.jsonl");
    auto& events = Analytics::events();
    EXPECT_EQ(events.readiness(), AnalyticsService::Readiness::Pending);

    std::atomic<bool> available{false};
    std::atomic<bool> done{false};
    // Not atomic: it is written before done is set and read after done was seen true, and that
    // order makes the write visible here.
    std::thread::id reportedOn;
    events.CheckAndFixDependenciesAsync([&](engine::DependencyStatus s) {
        reportedOn = std::this_thread::get_id();
        available = s == engine::DependencyStatus::Available;
        // Has to stay the last store, since it lets the test thread go on and read the other
        // results.
        done = true;
    });
    WaitForCheck(done);
    EXPECT_TRUE(available.load());
    EXPECT_NE(reportedOn, std::this_thread::get_id());
    EXPECT_EQ(events.readiness(), AnalyticsService::Readiness::Available);
    EXPECT_TRUE(fs::is_directory(dir));  // the check prepared the folder

    // An outbox that cannot be written (its folder is a file) makes the service unavailable.
    std::ofstream(h.tempDir() / "blocked") << "x";
    Analytics::SetOutboxFile(h.tempDir() / "blocked" / "outbox.jsonl");
    // Still true from the first check; without the reset the wait below would return at once.
    done = false;
    // Starts as the value that must not come back, so the test passes only if the callback wrote
    // another one.
    engine::DependencyStatus status = engine::DependencyStatus::Available;
    events.CheckAndFixDependenciesAsync([&](engine::DependencyStatus s) {
        status = s;
        done = true;
    });
    WaitForCheck(done);
    EXPECT_NE(status, engine::DependencyStatus::Available);
    EXPECT_EQ(events.readiness(), AnalyticsService::Readiness::Unavailable);
}
