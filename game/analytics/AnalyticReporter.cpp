/*
 * Sends play statistics as custom events whenever the game clock reaches the current limit. Start
 * gathers the AnalyticsInfos of the game master's worlds, Update compares whole minutes with
 * limit, and Report reads the counters as they stand at that moment. Nothing here resets the
 * counters, so each report carries running totals, not the figures of the last period.
 */
#include "game/analytics/AnalyticReporter.h"

#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/analytics/AnalyticsInfos.h"
#include "game/core/GameMaster.h"
#include "game/movement/PlayerController.h"

ORVIK_REGISTER_COMPONENT(game::AnalyticReporter, "AnalyticReporter", s) {
    using T = game::AnalyticReporter;
    s.field("limit", &T::limit)
        .field("qntItensMovidos", &T::qntItensMovidos)
        .method("ReportIconesHUB", &T::ReportIconesHUB);
}

namespace game {

namespace {

struct ReportWorldNames {
    const char* solved;
    const char* wrong;
    const char* time;
    const char* sentA;
    const char* sentB;
    const char* sentC;
};

// Rows 2 and 3 carry the Detective and Fantasy names while the list holds the worlds in WORLD
// order (Fantasia 2, Detetive 3): the reports have always gone out so.
constexpr ReportWorldNames kReportNames[] = {
    {"_CadeadoMedievalCorreto", "_CadeadoMedievalIncorr", "_TempoTotalaMedieval",
     "_TeleportMedievalQntdeA", "_TeleportMedievalQntdeB", "_TeleportMedievalQntdeC"},
    {"_CadeadoDinossauroCorreto", "_CadeadoDinossauroIncorr", "_TempoTotalbDinossauro",
     "_TeleportDinossauroQntdeA", "_TeleportDinossauroQntdeB", "_TeleportDinossauroQntdeC"},
    {"_CadeadoDetetiveCorreto", "_CadeadoDetetiveIncorr", "_TempoTotalcDetetive",
     "_TeleportDetetiveQntdeA", "_TeleportDetetiveQntdeB", "_TeleportDetetiveQntdeC"},
    {"_CadeadoFantasiaCorreto", "_CadeadoFantasiaIncorr", "_TempoTotaldFantasia",
     "_TeleportFantasiaQntdeA", "_TeleportFantasiaQntdeB", "_TeleportFantasiaQntdeC"},
    {"_CadeadoPirataCorreto", "_CadeadoPirataIncorr", "_TempoTotalePirata", "_TeleportPirataQntdeA",
     "_TeleportPirataQntdeB", "_TeleportPirataQntdeC"},
};
constexpr size_t kReportNamedWorlds = sizeof(kReportNames) / sizeof(kReportNames[0]);

// The count travels only in the event's name: 5 or fewer gives A, 6 to 16 gives B, 17 or more
// gives C.
const char* ReportSentBucket(const ReportWorldNames& names, int sent) {
    if (sent <= 5) return names.sentA;
    if (sent >= 17) return names.sentC;
    return names.sentB;
}

}  // namespace

void AnalyticReporter::Start() {
    gm = GameMaster::Instance();
    analytics.clear();
    if (gm) {
        // The position in analytics picks the row of kReportNames. A world that is null or has no
        // AnalyticsInfos takes up no position, so the ones after it move up a row.
        for (const auto& world : gm->worlds) {
            if (!world) continue;
            if (auto* infos = world->GetComponent<AnalyticsInfos>()) analytics.emplace_back(infos);
        }
    }
    active = true;
}

void AnalyticReporter::Update() {
    if (!active || finished_) return;
    // Rounds down to whole minutes: 299 seconds gives 4, and 300 gives 5, which meets the first
    // limit.
    min = static_cast<int>(std::floor(engine::Time::timeAsDouble() / 60.0));
    if (min < limit) return;
    // At most one report goes out per frame. If the clock jumps from minute 4 to minute 12, the
    // reports for 5 and 10 leave on two successive frames.
    Report();
    if (limit < kLastLimit) {
        limit += kStep;
        engine::Log::Debug("limit aumentado " + std::to_string(limit));
    } else {
        // limit stays at kLastLimit, so min keeps meeting it; without this flag the last report
        // would repeat every frame.
        finished_ = true;
    }
}

// Comparing i + 1 with size() avoids the unsigned wrap that size() - 1 would give on an empty
// list. Such a list sends only the two closing events.
void AnalyticReporter::Report() {
    engine::CustomEventService& service = engine::Analytics::custom();
    engine::Log::Debug("enviado " + std::to_string(limit));
    // Every entry but the last.
    for (size_t i = 0; i + 1 < analytics.size() && i < kReportNamedWorlds; ++i) {
        const AnalyticsInfos* infos = analytics[i].get();
        if (!infos) continue;
        const ReportWorldNames& names = kReportNames[i];
        service.CustomEvent(names.solved, {{"quantidade", infos->cadeadosCorretos}});
        service.CustomEvent(names.wrong, {{"quantidade", infos->cadeadosIncorretos}});
        service.CustomEvent(ReportSentBucket(names, infos->itensEnviados));
        service.CustomEvent(names.time, {{"tempo", static_cast<double>(infos->timerSpent)}});
    }
    // Both edges belong to B: 29 gives A, 30 and 45 give B, 46 gives C.
    const char* moved = qntItensMovidos < 30   ? "_TotalItensMovQntdeA"
                        : qntItensMovidos > 45 ? "_TotalItensMovQntdeC"
                                               : "_TotalItensMovQntdeB";
    service.CustomEvent(moved);
    // Stays 0 when the companion or its controller is absent; the event is sent all the same.
    double companion = 0.0;
    if (gm && gm->playerLunessa) {
        if (auto* controller = gm->playerLunessa->GetComponent<PlayerController>())
            companion = static_cast<double>(controller->timeLunessa);
    }
    service.CustomEvent("_TempoTotalLunessa", {{"tempo", companion}});
}

void AnalyticReporter::ReportIconesHUB() {
    if (onceHUBClick) return;
    onceHUBClick = true;
    // limit is the next report due, so a click in minute 7, when limit is already 10, is named B.
    // Past 15 the Zero name is used.
    const char* name = limit <= 5    ? "_TempoAIconesHUB"
                       : limit <= 10 ? "_TempoBIconesHUB"
                       : limit <= 15 ? "_TempoCIconesHUB"
                                     : "_TempoZeroIconesHUB";
    engine::Analytics::custom().CustomEvent(name);
}

}  // namespace game
