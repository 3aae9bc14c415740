/*
 * Keeps the hub's books in step with the saved game and with whether the player stands at the
 * shelf. The first enabling runs Init, which either makes the last book of a new game available or
 * walks the saved values to restore the open books and prepare the next one. After that the
 * trigger handlers switch the UnlockWorld components through EnableBooks, while the buttons and
 * colliders on the same objects are handled separately by Init, RestoreOpen and UnlockNext.
 */
#include "game/progression/LivrosHubUnlock.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AppPrefs.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/progression/UnlockWorld.h"

ORVIK_REGISTER_COMPONENT(game::LivrosHubUnlock, "LivrosHubUnlock", s) {
    s.field("unlockWorlds", &game::LivrosHubUnlock::unlockWorlds)
        .field("masksPassage", &game::LivrosHubUnlock::masksPassage);
}

namespace game {

void LivrosHubUnlock::OnEnable() {
    // Restoring comes before the switch-off, so the listed books start with their component
    // disabled until a player enters the area. Later enablings skip the restore but still switch
    // off.
    Init();
    EnableBooks(false);
    activated = false;
}

void LivrosHubUnlock::Init() {
    if (init) return;
    // Set before the work, so the early returns below also count as done and a later enabling does
    // not restore again.
    init = true;
    const int books = static_cast<int>(unlockWorlds.size());
    if (books == 0) return;
    // A new game: only the last book of the list can be opened.
    if (!AppPrefs::HasKey(UnlockWorld::BookKey(books - 1))) {
        UnlockWorld* last = unlockWorlds.back().get();
        if (!last) return;
        if (auto* c = last->gameObject().GetComponent<engine::Collider2D>()) {
            c->SetEnabled(true);
        } else if (auto* b = last->gameObject().GetComponent<engine::Button>()) {
            b->SetEnabled(true);
        }
        return;
    }
    // With no key for book 0, a stored 0 for book 1 and a stored 1 for book 2, book 2 is restored
    // as open, book 1 is prepared as the next one and book 0 is left alone.
    for (int i = 0; i < books; ++i) {
        UnlockWorld* book = unlockWorlds[static_cast<size_t>(i)].get();
        const std::string key = UnlockWorld::BookKey(i);
        // A missing key must be told apart from a stored 0, since GetInt gives 0 for both and a
        // locked book would be prepared as the next one.
        if (!book || !AppPrefs::HasKey(key)) continue;
        const int value = AppPrefs::GetInt(key, 0);
        if (value == 1) {
            RestoreOpen(i, *book);
        } else if (value == 0) {
            if (auto* b = book->gameObject().GetComponent<engine::Button>()) {
                b->SetEnabled(true);
                if (ChavesCountUI* backpack = ChavesCountUI::InScene(scene()))
                    backpack->pnChaveLivro = book->pnChavesUI.get();
                book->PrepareNewStar(i);
            }
        }
    }
}

void LivrosHubUnlock::RestoreOpen(int i, UnlockWorld& book) {
    book.gameObject().SetActive(false);
    if (book.livroBP) book.livroBP->gameObject().SetActive(false);
    // The book's own object is already hidden, so a book that carries a button instead of a
    // collider hands the press to its parent's button.
    if (auto* c = book.gameObject().GetComponent<engine::Collider2D>()) {
        c->SetEnabled(false);
    } else if (book.gameObject().GetComponent<engine::Button>()) {
        engine::Transform* parent = book.transform().parent();
        if (auto* b = parent ? parent->gameObject().GetComponent<engine::Button>() : nullptr)
            b->SetEnabled(true);
    }
    if (book.btWorld) {
        book.btWorld->SetEnabled(true);
        engine::Transform& t = book.btWorld->transform();
        if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(false);
        auto* own = book.btWorld->gameObject().GetComponent<engine::Image>();
        // The target takes the colour of the button's own image at full alpha; working on the copy
        // leaves that image unchanged.
        if (engine::Graphic* target = book.btWorld->targetGraphic.get(); target && own) {
            engine::Color c = own->color;
            c.a = 1.0f;
            target->color = c;
        }
    }
    book.SetEnabled(false);
    if (book.uiWorldButton) book.uiWorldButton->ChangeMyImage();
    book.UnlockAllKeys();
    if (book.hubIcon) book.hubIcon->color.a = 1.0f;
    if (static_cast<size_t>(i) < masksPassage.size() && masksPassage[static_cast<size_t>(i)])
        masksPassage[static_cast<size_t>(i)]->SetActive(false);
}

void LivrosHubUnlock::UnlockNext(int worldNext) {
    if (worldNext < 0 || static_cast<size_t>(worldNext) >= unlockWorlds.size()) return;
    UnlockWorld* book = unlockWorlds[static_cast<size_t>(worldNext)].get();
    if (!book) return;
    // Only the button changes; the book's component stays as EnableBooks last left it.
    if (auto* b = book->gameObject().GetComponent<engine::Button>()) b->SetEnabled(true);
}

void LivrosHubUnlock::EnableBooks(bool on) {
    // An open book stays off: tapping it again would spend keys on nothing.
    for (size_t i = 0; i < unlockWorlds.size(); ++i) {
        UnlockWorld* book = unlockWorlds[i].get();
        if (!book) continue;
        const bool open = AppPrefs::GetInt(UnlockWorld::BookKey(static_cast<int>(i)), 0) == 1;
        book->SetEnabled(on && !open);
    }
}

void LivrosHubUnlock::OnTriggerEnter2D(engine::Collider2D& other) {
    if (activated || !other.gameObject().CompareTag("Player")) return;
    activated = true;
    EnableBooks(true);
}

void LivrosHubUnlock::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    activated = false;
    EnableBooks(false);
}

}  // namespace game
