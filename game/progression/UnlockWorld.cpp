/*
 * Runs the opening of one book: checks that it is its turn, has its keys spent, records the result
 * and passes the turn on. `UseKeys` is the entry; it hands the spending to `ChavesCountUI`, whose
 * answer arrives in `Unlock`. Progress lives in AppPrefs and in statics of `ChavesCountUI` and
 * `GameMaster`, so `Unlock` updates the values in memory first and stores the slots and the level
 * at its end. The stored state of book - 1 is what lets that book pass the test in its own
 * `UseKeys`.
 */
#include "game/progression/UnlockWorld.h"

#include <algorithm>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/LivrosHubUnlock.h"
#include "game/progression/UiWorldButton.h"
#include "game/ui/UIController.h"

// `gm` and `init` are not registered: `Init` fills them at run time. The three methods are
// registered by name as well, so a rename in the class has to keep these strings.
ORVIK_REGISTER_COMPONENT(game::UnlockWorld, "UnlockWorld", s) {
    using game::UnlockWorld;
    s.field("qntUnlockBook", &UnlockWorld::qntUnlockBook)
        .field("worldLivro", &UnlockWorld::worldLivro)
        .field("hubIcon", &UnlockWorld::hubIcon)
        .field("canvasLivrosWorld", &UnlockWorld::canvasLivrosWorld)
        .field("dicaObj", &UnlockWorld::dicaObj)
        .field("livrosHub", &UnlockWorld::livrosHub)
        .field("livroBP", &UnlockWorld::livroBP)
        .field("btWorld", &UnlockWorld::btWorld)
        .field("uiWorldButton", &UnlockWorld::uiWorldButton)
        .field("pnChavesUI", &UnlockWorld::pnChavesUI)
        .field("posEstrela", &UnlockWorld::posEstrela)
        .field("collider", &UnlockWorld::collider)
        .method("UseKeys", &UnlockWorld::UseKeys)
        .method("UnlockAllKeys", &UnlockWorld::UnlockAllKeys)
        .method("PrepareButtonToClick", &UnlockWorld::PrepareButtonToClick);
}

namespace game {

namespace {

// By book index: the key slots of the book that follows, the level reached, the event sent.
constexpr int kNextSlots[] = {0, 5, 3, 3, 1};
// Equal to kBooks - book: opening book 4 gives level 1, opening book 0 gives level 5.
constexpr int kLevel[] = {5, 4, 3, 2, 1};
constexpr const char* kOpenedEvent[] = {"OpenBookPirate", "OpenBookDetective", "OpenBookFantasy",
                                        "OpenBookJurassic", "OpenBookMedieval"};

// Null while there is no master or it has no events object, so callers test the result before
// sending.
Events* MasterEvents() {
    GameMaster* gm = GameMaster::Instance();
    return gm && gm->events ? gm->events.get() : nullptr;
}

}  // namespace

// With book 4 open the next book has 1 slot, with book 1 open it has 5. Book 0 and any index
// outside the table give 0.
int UnlockWorld::SlotsAfter(int book) { return book >= 0 && book < kBooks ? kNextSlots[book] : 0; }

// The value under this key is 1 for an open book and 0 for the next one to open. `UseKeys` reads a
// missing key as -1, which is neither.
std::string UnlockWorld::BookKey(int i) { return "_livro_" + std::to_string(i); }

void UnlockWorld::Awake() { Init(); }

// Runs once, whether `Awake` or one of the public methods comes first. References already set are
// kept.
void UnlockWorld::Init() {
    if (init) return;
    init = true;
    if (!gm) gm = GameMaster::Instance();
    if (!collider) collider = gameObject().GetComponent<engine::Collider2D>();
}

// Null for an index outside the hub list, without a hub, or for an empty entry; callers must test
// it.
UnlockWorld* UnlockWorld::Book(int i) const {
    if (!livrosHub || i < 0 || static_cast<size_t>(i) >= livrosHub->unlockWorlds.size())
        return nullptr;
    return livrosHub->unlockWorlds[static_cast<size_t>(i)].get();
}

void UnlockWorld::UseKeys() {
    Init();
    // Only the next book opens: a later one with as many keys would skip the books before it.
    if (worldLivro < 0 || worldLivro >= kBooks || AppPrefs::GetInt(BookKey(worldLivro), -1) != 0) {
        engine::Log::Info("UnlockWorld " + gameObject().path() +
                          ": not the next book to open; the tap is ignored");
        return;
    }
    // The answer may come later than this call, so the callback holds the component through a Ref
    // and tests it before use.
    ChavesCountUI::UsaChave(
        qntUnlockBook,
        [self = engine::Ref<UnlockWorld>(this)](bool hasKeys) {
            if (self) self->Unlock(hasKeys);
        },
        &gameObject());
}

// `Unlock(false)` switches both back on. After a successful opening the collider stays off and
// `PrepareButtonToClick` restores the canvas.
void UnlockWorld::DisableCollisions() {
    Init();
    if (collider) collider->SetEnabled(false);
    if (canvasLivrosWorld) canvasLivrosWorld->SetEnabled(false);
}

void UnlockWorld::PrepareButtonToClick() {
    if (btWorld) {
        engine::Transform& t = btWorld->transform();
        if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(false);
        btWorld->SetEnabled(true);
    }
    if (canvasLivrosWorld) canvasLivrosWorld->SetEnabled(true);
}

// Looks at direct children of the row; those without an Image are skipped.
void UnlockWorld::UnlockAllKeys() {
    if (!pnChavesUI) return;
    for (engine::Transform* child : pnChavesUI->transform().children()) {
        if (auto* image = child->gameObject().GetComponent<engine::Image>())
            image->color = engine::Color::white();
    }
}

// Without the book or its `posEstrela` this returns before the store below, so the saved next
// world keeps its old value.
void UnlockWorld::PrepareNewStar(int i) {
    UnlockWorld* book = Book(i);
    if (!book || !book->posEstrela) return;
    GameMaster* master = GameMaster::Instance();
    UIController* ui = master && master->uiController ? master->uiController.get() : nullptr;
    if (ui && ui->livroHubDesbloquear) {
        engine::Transform& indicator = ui->livroHubDesbloquear->transform();
        // Parented without keeping the world position, then zeroed below, so the indicator sits
        // exactly on `posEstrela`. It is left hidden here.
        indicator.SetParent(&book->posEstrela->transform(), false);
        ui->livroHubDesbloquear->SetActive(false);
        indicator.setLocalPosition({0, 0, 0});
    }
    // Counts upward while the book index counts down: book 3 is stored as 1, book 0 as 4.
    if (i >= 0 && i < kBooks) AppPrefs::SetInt(kNextWorldKey, kFirstBook - i);
}

// Indexes `kOpenedEvent` without a check; `Unlock` has already limited the book to 0 to 4.
void UnlockWorld::SendOpenedEvent(int book) {
    if (book == kFirstBook) {
        // The first book opens while the game loads, before the service may be ready.
        if (Events* events = MasterEvents()) events->CallAnalyticsEvent(kOpenedEvent[book], false);
        return;
    }
    engine::Analytics::events().LogEvent(kOpenedEvent[book]);
}

// Opening book 2, for example, stores `_livro_2` = 1 and `_livro_1` = 0, sets 3 slots, raises the
// level to at least 3 and, through `PrepareNewStar(1)`, stores 3 as the next world.
void UnlockWorld::Unlock(bool hasKeys) {
    Init();
    // 1.
    if (!hasKeys) {
        if (canvasLivrosWorld) canvasLivrosWorld->SetEnabled(true);
        if (collider) collider->SetEnabled(true);
        engine::Log::Info("qntade insuficiente de chaves");
        return;
    }
    // Tested again although `UseKeys` did so, because this method is public and the index goes
    // straight into the tables below.
    if (worldLivro < 0 || worldLivro >= kBooks) {
        engine::Log::Error("erro UnlockWorld " + gameObject().path() + ": worldLivro " +
                           std::to_string(worldLivro) +
                           " is not a book index (0 to 4); not opened");
        return;
    }
    const int book = worldLivro;
    GameMaster* master = GameMaster::Instance();
    UIController* ui = master && master->uiController ? master->uiController.get() : nullptr;
    // 2-3.
    AppPrefs::SetInt(BookKey(book), 1);
    if (master && static_cast<size_t>(book) < master->livrosAtivos.size())
        master->livrosAtivos[static_cast<size_t>(book)] = true;
    // 4.
    if (UiWorldButton* entry = uiWorldButton.get()) {
        if (entry->newUnlocked) {
            entry->newUnlocked->SetActive(true);
            if (ui) ui->newUnlocked = entry->newUnlocked.get();
        }
        entry->ChangeMyImage();
    }
    // 5.
    SetEnabled(false);
    if (dicaObj) dicaObj->SetActive(false);
    if (collider) collider->SetEnabled(false);
    // 6.
    SendOpenedEvent(book);
    ChavesCountUI* backpack = ChavesCountUI::InScene(scene());
    const int slots = SlotsAfter(book);
    // With no backpack in the scene the slot count goes directly to the preferences, where it can
    // be read later.
    if (backpack) {
        backpack->AddChaveUI(slots);
    } else {
        AppPrefs::SetInt(ChavesCountUI::kSlotsKey, slots);
    }
    ChavesCountUI::qntUiChave = slots;
    if (book > 0) {
        if (livrosHub) livrosHub->UnlockNext(book - 1);
        // The 0 is what makes `UseKeys` of that book accept a tap.
        AppPrefs::SetInt(BookKey(book - 1), 0);
    } else {
        ChavesCountUI::EndGameMenu();
    }
    // 7. The level never goes down.
    GameMaster::current_level = std::max(GameMaster::current_level, kLevel[book]);
    // 8.
    UnlockWorld* next = book > 0 ? Book(book - 1) : nullptr;
    // Cleared when there is no next book, so the backpack does not keep pointing at the row of the
    // book just opened.
    if (backpack)
        backpack->pnChaveLivro = next && next->pnChavesUI ? next->pnChavesUI.get() : nullptr;
    // 9-10.
    if (next) PrepareNewStar(book - 1);
    PrepareButtonToClick();
    // 11.
    if (book != kFirstBook && ui) ui->AtualizaListaLivros();
    // 12.
    AppPrefs::SetInt(ChavesCountUI::kSlotsKey, ChavesCountUI::qntUiChave);
    AppPrefs::SetInt(kLevelKey, GameMaster::current_level);
    if (Events* events = MasterEvents()) events->CallAnalyticsEvent("current_level", true);
}

}  // namespace game
