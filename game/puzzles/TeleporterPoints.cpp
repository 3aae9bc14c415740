/*
 * Lets a slot hold one item and shifts the item's sorting orders by the slot's sibling index while
 * it is there. Entering the trigger takes the item, lifts it and saves its name; leaving undoes
 * the lift, frees the slot and clears the name. Load merely fills teleportedGO, and it is Start
 * that lifts an item already held, so Load has to come before Start for a restored item to be
 * raised. LowerOrder undoes what LiftOrder recorded in the part lists and ownSpriteRaised_.
 */
#include "game/puzzles/TeleporterPoints.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/InputAccelerometer.h"

namespace game {

namespace {

bool HasChildNamed(const engine::SceneObject& obj, const char* childName) {
    for (engine::Transform* child : obj.transform().children()) {
        if (child->gameObject().name() == childName) return true;
    }
    return false;
}

bool HasEffectChild(const engine::SceneObject& item) {
    return HasChildNamed(item, "Agua") || HasChildNamed(item, "Fogo");
}

// Sprites enabled on active objects, and masks on objects without a sprite, below `obj`.
void CollectParts(engine::SceneObject& obj,
                  std::vector<engine::Ref<engine::SpriteRenderer>>& sprites,
                  std::vector<engine::Ref<engine::SpriteMask>>& masks) {
    // Visits the whole tree below the object but not the object itself, whose sprite LiftOrder
    // handles separately.
    for (engine::Transform* child : obj.transform().children()) {
        engine::SceneObject& c = child->gameObject();
        if (auto* s = c.GetComponent<engine::SpriteRenderer>()) {
            // A sprite that is switched off is skipped, yet its children are still visited.
            if (s->enabled() && c.activeInHierarchy()) sprites.emplace_back(s);
        } else if (auto* m = c.GetComponent<engine::SpriteMask>()) {
            masks.emplace_back(m);
        }
        CollectParts(c, sprites, masks);
    }
}

}  // namespace

void TeleporterPoints::Start() {
    siblingPos = transform().GetSiblingIndex();
    if (teleportedGO) LiftOrder(false);
}

void TeleporterPoints::Save() {
    // An empty string marks a free slot; Load reads it as nothing to restore.
    AppPrefs::SetString(name(), teleportedGO ? teleportedGO->name() : std::string());
}

void TeleporterPoints::Load() {
    const std::string saved = AppPrefs::GetString(name());
    if (saved.empty()) return;
    GameMaster* gm = GameMaster::Instance();
    if (!gm) return;
    if (const auto* item = gm->chavesDictionary.Find(saved)) {
        // An entry without an object leaves the slot's current item in place.
        if (*item) teleportedGO = *item;
    }
}

void TeleporterPoints::OnTriggerEnter2D(engine::Collider2D& other) {
    if (teleportedGO) return;  // one item per slot
    if (!other.gameObject().GetComponent<ChaveClass>()) return;
    teleportedGO = &other.gameObject();
    LiftOrder(true);
}

void TeleporterPoints::OnTriggerExit2D(engine::Collider2D& other) {
    // Another item passing through the trigger must not free the slot.
    if (!teleportedGO || &other.gameObject() != teleportedGO.get()) return;
    // Has to run before the reset, because LowerOrder dereferences teleportedGO.
    LowerOrder();
    teleportedGO.reset();
    AppPrefs::SetString(name(), "");
}

void TeleporterPoints::LiftOrder(bool save) {
    engine::SceneObject& item = *teleportedGO;
    auto* own = item.GetComponent<engine::SpriteRenderer>();
    const bool effectChild = HasEffectChild(item);
    spriterenderers.clear();
    spriteMask.clear();
    ownSpriteRaised_ = false;
    if (item.GetComponent<InputAccelerometer>() || effectChild) {
        CollectParts(item, spriterenderers, spriteMask);
        // All parts move by the same amount and keep their order among themselves: in slot 2,
        // orders 5 and 7 become 7 and 9.
        for (const auto& s : spriterenderers) s->sortingOrder += siblingPos;
        for (const auto& m : spriteMask) {
            m->backSortingOrder += siblingPos;
            m->frontSortingOrder += siblingPos;
        }
        // An item with an InputAccelerometer but no effect child gets its parts raised and its own
        // sprite left alone.
        if (effectChild && own) {
            own->sortingOrder += siblingPos;
            ownSpriteRaised_ = true;
        }
    } else if (own) {
        own->sortingOrder += siblingPos;
        ownSpriteRaised_ = true;
    }
    if (auto* chave = item.GetComponent<ChaveClass>()) chave->CheckLayerOrder();
    if (save) Save();
}

void TeleporterPoints::LowerOrder() {
    engine::SceneObject& item = *teleportedGO;
    for (const auto& s : spriterenderers) {
        // A part may have been destroyed since the lift, so each reference is tested first.
        if (s) s->sortingOrder -= siblingPos;
    }
    for (const auto& m : spriteMask) {
        if (!m) continue;
        m->backSortingOrder -= siblingPos;
        m->frontSortingOrder -= siblingPos;
    }
    // The flag recalls which case LiftOrder took; testing the children again could give another
    // answer if they changed meanwhile.
    if (ownSpriteRaised_) {
        if (auto* own = item.GetComponent<engine::SpriteRenderer>())
            own->sortingOrder -= siblingPos;
    }
    ownSpriteRaised_ = false;
    spriterenderers.clear();
    spriteMask.clear();
    if (auto* chave = item.GetComponent<ChaveClass>()) chave->CheckLayerOrder();
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::TeleporterPoints, "TeleporterPoints", s) {
    using T = game::TeleporterPoints;
    s.field("size", &T::size)
        .field("myColor", &T::myColor)
        .field("teleportedGO", &T::teleportedGO)
        .field("orderLayerObj", &T::orderLayerObj)
        .method("Save", &T::Save)
        .method("Load", &T::Load);
}
