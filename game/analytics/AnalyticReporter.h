#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class AnalyticsInfos;
class GameMaster;

// The periodic statistics report: at 5, 10, 15 and 20 minutes of game time it sends each
// world's figures to the custom-event service (the on-device outbox). The worlds' names in the
// events follow the report's own table, in which the Detective and Fantasy rows come in the
// other order than the worlds; and the last world of the list (the hub) is never reported.
class AnalyticReporter : public engine::Behaviour {
    ORVIK_COMPONENT("AnalyticReporter")
  public:
    static constexpr int kFirstLimit = 5;
    static constexpr int kStep = 5;
    static constexpr int kLastLimit = 20;

    int limit = kFirstLimit;  // minute of play of the next report
    int min = 0;
    engine::Ref<GameMaster> gm;
    std::vector<engine::Ref<AnalyticsInfos>> analytics;
    bool active = false;
    bool onceHUBClick = false;
    int qntItensMovidos = 0;

    // The hub icons: once per run, an event naming the current report period.
    void ReportIconesHUB();
    // Sends the report of the current limit at once.
    void Report();

    void Start() override;
    void Update() override;

  private:
    bool finished_ = false;  // the report at the last limit has gone out
};

}  // namespace game
