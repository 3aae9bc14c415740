/*
 * Counts one world's play time from the game master's Resume event instead of an Update of its
 * own. OnEnable subscribes Step and OnDisable removes it, so time is added only between the two,
 * and only when Resume is raised. The other counters are just stored here.
 */
#include "game/analytics/AnalyticsInfos.h"

#include <cmath>

#include "engine/serialize/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"

ORVIK_REGISTER_COMPONENT(game::AnalyticsInfos, "AnalyticsInfos", s) {
    using T = game::AnalyticsInfos;
    s.field("timerSpent", &T::timerSpent)
        .field("cadeadosCorretos", &T::cadeadosCorretos)
        .field("cadeadosIncorretos", &T::cadeadosIncorretos)
        .field("itensEnviados", &T::itensEnviados);
}

namespace game {

std::string AnalyticsInfos::ConvertTime() const {
    const float t = timerSpent > 0.0f ? timerSpent : 0.0f;
    const int minutes = t > 60.0f ? static_cast<int>(std::floor(t / 60.0f)) : 0;
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return "min: " + std::to_string(minutes) + " sec: " + std::to_string(seconds);
}

void AnalyticsInfos::Step() {
    if (gameObject().activeInHierarchy()) timerSpent += engine::Time::deltaTime();
}

void AnalyticsInfos::OnEnable() {
    GameMaster* gm = GameMaster::Instance();
    if (!gm) return;
    gm->Resume.Add(*this, &AnalyticsInfos::Step);
    // Remembers who took the handler, so OnDisable removes it from that same game master, or does
    // nothing if there was none.
    registeredOn_ = gm;
}

void AnalyticsInfos::OnDisable() {
    if (registeredOn_) registeredOn_->Resume.Remove(*this, &AnalyticsInfos::Step);
    registeredOn_.reset();
}

}  // namespace game
