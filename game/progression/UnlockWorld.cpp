#include "game/progression/UnlockWorld.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Button.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/LivrosHubUnlock.h"

ORVIK_REGISTER_COMPONENT(game::UnlockWorld, "UnlockWorld", s) {
    using game::UnlockWorld;
    s.field("qntUnlockBook", &UnlockWorld::qntUnlockBook)
        .field("worldLivro", &UnlockWorld::worldLivro)
        .field("livrosHub", &UnlockWorld::livrosHub)
        .field("btWorld", &UnlockWorld::btWorld)
        .field("pnChavesUI", &UnlockWorld::pnChavesUI)
        .field("collider", &UnlockWorld::collider)
        .method("UseKeys", &UnlockWorld::UseKeys);
}

namespace game {

namespace {

// By book index: the key slots of the book that follows, and the level reached.
constexpr int kNextSlots[] = {0, 5, 3, 3, 1};
constexpr int kLevel[] = {5, 4, 3, 2, 1};

std::string BookKey(int i) { return "_livro_" + std::to_string(i); }

}  // namespace

void UnlockWorld::UseKeys() {
    engine::Log::Warning("UnlockWorld.UseKeys: the hub books are not built yet");
}

void UnlockWorld::DisableCollisions() {
    if (collider) collider->SetEnabled(false);
}

void UnlockWorld::Unlock(bool hasKeys) {
    if (!hasKeys) {
        if (collider) collider->SetEnabled(true);
        engine::Log::Info("qntade insuficiente de chaves");
        return;
    }
    const int book = std::clamp(worldLivro, 0, 4);
    AppPrefs::SetInt(BookKey(book), 1);
    GameMaster* gm = GameMaster::Instance();
    if (gm && static_cast<size_t>(book) < gm->livrosAtivos.size()) gm->livrosAtivos[book] = true;
    SetEnabled(false);
    if (collider) collider->SetEnabled(false);

    ChavesCountUI* backpack = ChavesCountUI::chavesCount.get();
    const int slots = kNextSlots[book];
    if (backpack) backpack->AddChaveUI(slots);
    ChavesCountUI::qntUiChave = slots;
    if (book > 0) {
        AppPrefs::SetInt(BookKey(book - 1), 0);
    } else {
        ChavesCountUI::EndGameMenu();
    }
    GameMaster::current_level = std::max(GameMaster::current_level, kLevel[book]);

    UnlockWorld* next = nullptr;
    if (book > 0 && livrosHub && static_cast<size_t>(book - 1) < livrosHub->unlockWorlds.size())
        next = livrosHub->unlockWorlds[static_cast<size_t>(book - 1)].get();
    if (backpack) {
        backpack->pnChaveLivro = next && next->pnChavesUI ? next->pnChavesUI.get() : nullptr;
    }
    AppPrefs::SetInt(ChavesCountUI::kSlotsKey, ChavesCountUI::qntUiChave);
    AppPrefs::SetInt("_current_level_", GameMaster::current_level);
    engine::Log::Warning("UnlockWorld.Unlock: book " + std::to_string(book) +
                         " is open; the book list, the star and the analytics are not built yet");
}

}  // namespace game
