#include "game/progression/ChavesCountUI.h"

#include "engine/base/ClassStatics.h"
#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"

ORVIK_REGISTER_COMPONENT(game::ChavesCountUI, "ChavesCountUI", s) {
    s.field("endGame", &game::ChavesCountUI::endGame);
}

namespace game {

namespace {

[[maybe_unused]] const int kResetBackpack = engine::ClassStatics::Register([] {
    ChavesCountUI::gm.reset();
    ChavesCountUI::chavesCount.reset();
    ChavesCountUI::count = 0;
    ChavesCountUI::add = false;
    ChavesCountUI::qntUiChave = 0;
});

constexpr int kLastMedallionBefore = 2;  // the count before the third medallion

}  // namespace

bool ChavesCountUI::AddChave() {
    if (!gm) return false;
    ChavesCountUI* backpack = chavesCount.get();
    if (backpack && backpack->endGame) {
        const int before = count;
        count += 1;
        if (before == kLastMedallionBefore) {
            // The third medallion: the end game starts; it is not saved as a count of three.
            if (gm->events) {
                gm->events->endGame = true;
                gm->events->CatchChave();
            }
            return true;
        }
        add = true;
        backpack->MoveChaveMenuDown(0, true);
    } else {
        if (count >= qntUiChave) return false;  // the backpack is full
        count += 1;
        add = true;
        if (backpack) {
            backpack->MoveChaveMenuDown(0, true);
            if (count == qntUiChave) backpack->CheckChave();
        }
    }
    AppPrefs::SetInt("_uiCntChvs_", count);
    return true;
}

void ChavesCountUI::MoveChaveMenuDown(int, bool) {
    engine::Log::Warning("ChavesCountUI.MoveChaveMenuDown: the backpack slides are not built yet");
}

void ChavesCountUI::CheckChave() {
    engine::Log::Warning(
        "ChavesCountUI.CheckChave: the full-backpack announcement is not built yet");
}

}  // namespace game
