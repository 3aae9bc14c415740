/*
 * Tests of the timed analytics report, which writes the counters of five worlds to the outbox as
 * custom events at set minutes of play and leaves the hub out. The scene gives the worlds
 * different counters, so an event can be traced to the world it came from, and the fixture moves
 * the player from the hub to the first world. Tests advance to a chosen minute, parse the outbox
 * lines as JSON and count or compare the events. One test without the scene checks how a time is
 * written as text.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"
#include "game/analytics/AnalyticReporter.h"
#include "game/analytics/AnalyticsInfos.h"
#include "game/core/GameMaster.h"

namespace game {
namespace {

// Six world roots in WORLD order, each with counters that say which world they are: world w
// solved w + 1 padlocks. The hub (last) carries counters too.
const char* kReportScene = R"({
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "ativaLoad": false,
          "worlds": ["/W0", "/W1", "/W2", "/W3", "/W4", "/W5"] },
        { "type": "AnalyticReporter", "qntItensMovidos": 50 } ] },
    { "name": "W0", "active": false, "components": [ { "type": "AnalyticsInfos", "cadeadosCorretos": 1, "itensEnviados": 5 } ] },
    { "name": "W1", "active": false, "components": [ { "type": "AnalyticsInfos", "cadeadosCorretos": 2, "itensEnviados": 6 } ] },
    { "name": "W2", "active": false, "components": [ { "type": "AnalyticsInfos", "cadeadosCorretos": 3, "itensEnviados": 16 } ] },
    { "name": "W3", "active": false, "components": [ { "type": "AnalyticsInfos", "cadeadosCorretos": 4, "itensEnviados": 17 } ] },
    { "name": "W4", "active": false, "components": [ { "type": "AnalyticsInfos", "cadeadosCorretos": 5, "cadeadosIncorretos": 7 } ] },
    { "name": "W5", "active": false, "components": [ { "type": "AnalyticsInfos", "cadeadosCorretos": 6 } ] }
  ]
})";

// Long frames keep the long spans cheap: 26 minutes are 1560 s, or 6240 frames of 0.25 s, where 60
// frames a second would need 93600.
engine::testing::TestHarness::Options QuarterSecondFrames() {
    engine::testing::TestHarness::Options o;
    o.dt = 0.25f;
    return o;
}

class AnalyticsReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneText(kReportScene));
        // One frame runs first, so that the changes below are made to a game master that has
        // already started.
        h.Step();
        // The game master starts in the hub; the player travels to the first world.
        GameMaster* gm = GameMaster::Instance();
        gm->worlds[static_cast<size_t>(WORLD::Van)]->SetActive(false);
        gm->worlds[static_cast<size_t>(WORLD::Medieval)]->SetActive(true);
        // The roots are switched by hand here, so `worldNow` has to be set to match the one that
        // is shown.
        gm->worldNow = WORLD::Medieval;
        gm->resume();
    }
    // Parses the whole outbox anew on each call and keeps the order of its lines, which the tests
    // rely on. A line without a service reads as empty and is left out.
    std::vector<nlohmann::json> Custom() const {
        std::vector<nlohmann::json> out;
        for (const std::string& line : engine::Analytics::outbox().lines()) {
            auto j = nlohmann::json::parse(line);
            if (j.value("service", "") == "custom") out.push_back(j);
        }
        return out;
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& j : Custom()) n += j["name"] == name;
        return n;
    }
    const AnalyticsInfos* Infos(const char* path) {
        return h.scene().Find(path, true)->GetComponent<AnalyticsInfos>();
    }

    engine::testing::TestHarness h{QuarterSecondFrames()};
};

// Per report: four events for each of the five worlds before the hub, then two totals.
constexpr size_t kEventsPerReport = 5 * 4 + 2;

TEST_F(AnalyticsReportTest, ReportsGoToTheOutboxAtFiveTenFifteenAndTwentyMinutesOnly) {
    // The moments lie on both sides of each due time: at 4.9 minutes nothing is out, at 5.05 one
    // report of 22 events. The last step, at 26 minutes, shows that no fifth report follows at 25.
    const struct {
        float untilMinutes;
        size_t reports;
    } steps[] = {{4.9f, 0},  {5.05f, 1},  {9.9f, 1},   {10.05f, 2},
                 {12.0f, 2}, {15.05f, 3}, {20.05f, 4}, {26.0f, 4}};
    for (const auto& step : steps) {
        // The table holds minutes since the start, so the time already played is taken off: from
        // 4.9 to 5.05 minutes the game advances 9 s.
        h.Advance(step.untilMinutes * 60.0f - engine::Time::time());
        EXPECT_EQ(Custom().size(), step.reports * kEventsPerReport)
            << "after " << step.untilMinutes << " minutes";
    }
    EXPECT_EQ(Count("_TotalItensMovQntdeC"), 4u);  // 50 items moved
    EXPECT_EQ(Count("_TempoTotalLunessa"), 4u);
    // The time in a world is what its counter held at the report: only the shown world grew.
    const auto events = Custom();
    // A report begins with the first world's four events, and the fourth of them is its time.
    const nlohmann::json& firstTime = events[3];
    EXPECT_EQ(firstTime["name"], "_TempoTotalaMedieval");
    // The tolerance covers about two frames of 0.25 s around the five minutes.
    EXPECT_NEAR(firstTime["params"]["tempo"].get<double>(), 300.0, 0.6);
    EXPECT_EQ(Infos("/W1")->timerSpent, 0.0f);
}

TEST(AnalyticsInfosTime, ReadsAsMinutesAndSeconds) {
    // Seconds are cut off, not rounded: 59.5 gives 59, and 125.2 gives 2 minutes and 5 seconds.
    // Minutes are not carried into hours, so 3600 s reads as 60 minutes.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "min: 0 sec: 0"},
                 {59.5f, "min: 0 sec: 59"},
                 {125.2f, "min: 2 sec: 5"},
                 {3600.0f, "min: 60 sec: 0"}};
    for (const auto& c : cases) {
        AnalyticsInfos infos;
        infos.timerSpent = c.seconds;
        EXPECT_EQ(infos.ConvertTime(), c.text) << c.seconds;
    }
}

TEST_F(AnalyticsReportTest, WorldsGoOutUnderTheReportTableNamesAndTheHubIsNeverReported) {
    // Just past the first report and well before the second, so the lists below hold one report's
    // events.
    h.Advance(5.05f * 60.0f);
    std::map<std::string, int> solved;
    std::vector<std::string> sent;
    for (const auto& j : Custom()) {
        const std::string name = j["name"];
        // The names for wrong padlocks end in "Incorr" and do not contain this word, so only the
        // solved counts are collected.
        if (name.find("Correto") != std::string::npos)
            solved[name] = j["params"]["quantidade"].get<int>();
        if (name.rfind("_Teleport", 0) == 0) sent.push_back(name);
    }
    // Fantasia (2) goes out under the Detective names and Detetive (3) under the Fantasy ones.
    const std::map<std::string, int> expected = {{"_CadeadoMedievalCorreto", 1},
                                                 {"_CadeadoDinossauroCorreto", 2},
                                                 {"_CadeadoDetetiveCorreto", 3},
                                                 {"_CadeadoFantasiaCorreto", 4},
                                                 {"_CadeadoPirataCorreto", 5}};
    EXPECT_EQ(solved, expected);
    // Items sent: A up to 5, B from 6 to 16, C from 17.
    const std::vector<std::string> buckets = {
        "_TeleportMedievalQntdeA", "_TeleportDinossauroQntdeB", "_TeleportDetetiveQntdeB",
        "_TeleportFantasiaQntdeC", "_TeleportPirataQntdeA"};
    // The scene's counts 5, 6, 16 and 17 sit right at the edges of the buckets. The last of the
    // five worlds sets no count and falls into A.
    EXPECT_EQ(sent, buckets);
    EXPECT_EQ(Count("_CadeadoPirataIncorr"), 1u);
    // Six is the hub's padlock count, so a quantity of 6 would point to the hub. Events without a
    // quantity read as 0 and pass.
    for (const auto& j : Custom()) EXPECT_NE(j["params"].value("quantidade", 0), 6) << j.dump();
}

TEST_F(AnalyticsReportTest, TheHubIconEventNamesThePeriodOfTheFirstCallOnly) {
    auto* reporter = h.scene().Find("/Master", true)->GetComponent<AnalyticReporter>();
    h.Advance(6.0f * 60.0f);  // the next report is due at 10
    reporter->ReportIconesHUB();
    reporter->ReportIconesHUB();
    // Six minutes lies between the reports at 5 and 10, the second period, hence the B in the
    // name. The second call adds nothing.
    EXPECT_EQ(Count("_TempoBIconesHUB"), 1u);
    EXPECT_EQ(Count("_TempoAIconesHUB"), 0u);
}

}  // namespace
}  // namespace game
