/*
 * Tests of two jobs of the event system: analytics calls that wait until the service is ready, and
 * the switch between the two playable characters. A scripted service takes the place of the real
 * one and keeps its readiness and its record in static members, so a test can still reach them
 * once the analytics layer owns the instance. Tests start the scene, call `events`, step frames
 * where the effect comes later, and compare the record or the state of the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsService.h"
#include "tests/game/director/DirectorScene.h"

namespace directortest {
namespace {

using engine::Vector3;
using Readiness = engine::AnalyticsService::Readiness;

// Records what it is sent; its readiness is set by the test.
class ScriptedAnalytics : public engine::AnalyticsService {
  public:
    // Static, because the instance is given away in SetUp. The values outlive a test, so SetUp has
    // to reset them.
    static inline Readiness state = Readiness::Pending;
    static inline std::vector<std::string> sent;

    void CheckAndFixDependenciesAsync(std::function<void(engine::DependencyStatus)>) override {}
    Readiness readiness() const override { return state; }
    void LogEvent(std::string_view name) override { sent.emplace_back(name); }
    // The parameter's name is dropped, so a record reads name/value.
    void LogEvent(std::string_view name, std::string_view, std::string_view value) override {
        sent.push_back(std::string(name) + "/" + std::string(value));
    }
    void LogEvent(std::string_view name, std::string_view, int64_t) override {
        sent.emplace_back(name);
    }
    void LogEvent(std::string_view name, std::string_view, double) override {
        sent.emplace_back(name);
    }
    // Only this method writes an equals sign, which tells a user property from an event in the
    // record.
    void SetUserProperty(std::string_view name, std::string_view value) override {
        sent.push_back(std::string(name) + "=" + std::string(value));
    }
};

class Scripted : public DirectorRoom {
  protected:
    void SetUp() override {
        // Reset and installed before the base SetUp, so that analytics sent during it would
        // already land in a clean record.
        ScriptedAnalytics::state = Readiness::Pending;
        ScriptedAnalytics::sent.clear();
        engine::Analytics::InstallEvents(std::make_unique<ScriptedAnalytics>());
        DirectorRoom::SetUp();
    }
    void SetReady() {
        ScriptedAnalytics::state = Readiness::Available;
        game::GameMaster::analyticsAvailable = true;
    }
    const std::vector<std::string>& Sent() const { return ScriptedAnalytics::sent; }
};

TEST_F(Scripted, QueuedAnalyticsGoOutOnceInOrderInTheFirstReadyFrame) {
    StartRunning();
    events->CallAnalyticsEvent("Book_Medieval", false);
    game::GameMaster::current_level = 3;
    events->CallAnalyticsEvent("current_level", true);
    // Thirty frames of Pending must neither send nor lose the two calls.
    h.Step(30);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(events->pendingAnalytics(), 2u);

    SetReady();
    h.Step();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Book_Medieval", "current_level=3"}));
    h.Step(10);
    // Still two: the queue was emptied when it was sent, so later frames do not send it again.
    EXPECT_EQ(Sent().size(), 2u);

    // Once ready, a call goes out in the next frame.
    events->CallAnalyticsEvent("Later", false);
    h.Step();
    EXPECT_EQ(Sent().back(), "Later");
}

TEST_F(Scripted, QueuedAnalyticsAreDroppedWhenTheServiceFails) {
    StartRunning();
    events->CallAnalyticsEvent("A", false);
    events->CallAnalyticsEvent("B", false);
    ScriptedAnalytics::state = Readiness::Unavailable;
    h.Step(2);
    EXPECT_EQ(events->pendingAnalytics(), 0u);
    // A call made after the failure is dropped as well; it does not wait for a service that will
    // not come.
    events->CallAnalyticsEvent("C", false);
    h.Step(2);
    EXPECT_EQ(events->pendingAnalytics(), 0u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Scripted, TheSwitchIsRefusedUntilTheSecondCharacterIsUnlocked) {
    StartRunning();
    events->ChangeCharacter();
    EXPECT_EQ(gm->activatedPlayer.get(), orvik);
    EXPECT_TRUE(orvik->activeSelf());
    EXPECT_FALSE(events->changeScene);
    // A refused switch is not reported either.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Scripted, TheSwitchPutsTheOtherCharacterWhereTheActiveOneStands) {
    game::AppPrefs::SetInt(game::Events::kLunessaKey, 1);
    StartRunning();
    engine::SceneObject* lunessa = gm->playerLunessa.get();
    // Taken before the switch, since both her position and the walking target are compared with
    // it. A target left elsewhere would make her walk off.
    const Vector3 here = Feet();

    events->ChangeCharacter();
    EXPECT_EQ(gm->activatedPlayer.get(), lunessa);
    EXPECT_FALSE(orvik->activeSelf());
    EXPECT_TRUE(lunessa->activeSelf());
    EXPECT_NEAR(Vector3::Distance(lunessa->transform().position(), here), 0.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(Target(), here), 0.0f, 0.01f);
    EXPECT_TRUE(events->changeScene);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Character/Change_Lunessa"}));
    h.Advance(0.9f);
    EXPECT_TRUE(events->changeScene);  // at least a second, then the switch animation
    ASSERT_TRUE(StepUntil([&] { return !events->changeScene; }, 4.0f));

    // She walks; then back to him, where she stands.
    h.TapWorld({-3, 2, 0});
    ASSERT_TRUE(StepUntil([&] {
        return Vector3::Distance(lunessa->transform().position(), {-3, 2, 0}) < 0.1f;
    }));
    events->ChangeCharacter();
    EXPECT_EQ(gm->activatedPlayer.get(), orvik);
    EXPECT_TRUE(orvik->activeSelf());
    EXPECT_FALSE(lunessa->activeSelf());
    // The wait above ends as soon as she is within 0.1 of the point, so he can be that far from it
    // too.
    EXPECT_NEAR(Vector3::Distance(Feet(), {-3, 2, 0}), 0.0f, 0.1f);
    EXPECT_EQ(Sent().back(), "Character/Change_Orvik");
    EXPECT_TRUE(StepUntil([&] { return !events->changeScene; }, 4.0f));
}

}  // namespace
}  // namespace directortest
