/*
 * Turns a loaded scene into the numbered parts of a SolverModel, in passes that build on one
 * another. Objects first get their indices, then what an opening does is written down through
 * those indices, then books and arrival points are gathered, and last the worlds are switched on
 * one at a time so that the navigation grid can be cut into areas. The passes share maps from
 * scene object to index and lists that run parallel to the model's vectors. The order matters:
 * blockers are still being added while effects are read, and the area pass needs the full list.
 */
#include "game/solver/SolverModelBuilder.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/characters/BossMedievalTrigger.h"
#include "game/characters/BossPirataTrigger.h"
#include "game/characters/ClimberTrigger.h"
#include "game/characters/LunessaJumpTrigger.h"
#include "game/characters/npcController.h"
#include "game/core/GameMaster.h"
#include "game/progression/ChaveLivro.h"
#include "game/progression/UiWorldButton.h"
#include "game/progression/UnlockWorld.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/DoubleCadeadoTrigger.h"
#include "game/puzzles/MoveMask.h"
#include "game/puzzles/PassagemTrigger.h"
#include "game/puzzles/TeleporterPoints.h"
#include "game/solver/AreaMap.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr int kNoPart = SolverModel::kNone;

// Holds the scene, the model being filled and the lookup tables for a single Run. The model must
// be empty at the start, because indices are taken from the sizes of its vectors while the
// parallel lists here begin at zero.
class ModelReader {
  public:
    ModelReader(engine::Scene& scene, SolverModel& model) : scene_(scene), m_(model) {}

    // The checks come before anything is written to the model, so a false return leaves it as it
    // was passed in. Once they are through, the passes report no errors of their own.
    bool Run(std::string& error) {
        auto* gm = scene_.FindObjectOfType<GameMaster>(true);
        if (!gm) {
            error = "the scene has no GameMaster";
            return false;
        }
        if (!scene_.settings().contains("navigation")) {
            error = "the scene has no navigation grid";
            return false;
        }
        nav_ = &scene_.system<engine::PathfindingService>();
        // An empty slot stays in the list as a null pointer, so that a position here remains the
        // number of the world. Later loops test for it.
        for (const auto& root : gm->worlds) roots_.push_back(root.get());
        if (roots_.empty()) {
            error = "the game master lists no world roots";
            return false;
        }
        // The Van value serves as an index into the roots, so a list too short to hold it means
        // there is no hub.
        m_.hub = static_cast<int>(WORLD::Van) < static_cast<int>(roots_.size())
                     ? static_cast<int>(WORLD::Van)
                     : kNoPart;
        for (size_t w = 0; w < roots_.size(); ++w)
            m_.worlds.push_back({roots_[w] ? roots_[w]->name() : "(none)"});
        // Objects are numbered before effects, which refer to them by index. Areas come last,
        // since they are filled in for parts, bosses and arrival points that the other passes have
        // found.
        CollectObjects();
        CollectEffects();
        CollectBooks(*gm);
        MapAreas(*gm);
        // An item taken out of a padlock that stays open leaves behind only its block: unless
        // that block stands between areas or the padlock belongs to a group, the item counts
        // as handed back (having it is never worse).
        for (auto& p : m_.padlocks) {
            // The joins are known only after MapAreas, so this cannot be decided when the padlock
            // is read. A block whose joins are empty changes nothing about where the character can
            // walk.
            const bool blockMatters =
                p.block != kNoPart && !m_.blockers[static_cast<size_t>(p.block)].joins.empty();
            if (p.group == kNoPart && !blockMatters && !p.blockAgain) p.keepsItem = false;
        }
        return true;
    }

  private:
    // Walks from the object up through its parents and returns the first world root it meets. A
    // root itself belongs to its own world; an object under no root gives kNoPart, and callers
    // then leave it out.
    int WorldOf(const SceneObject& obj) const {
        for (const engine::Transform* t = &obj.transform(); t; t = t->parent()) {
            for (size_t w = 0; w < roots_.size(); ++w)
                if (roots_[w] && &roots_[w]->transform() == t) return static_cast<int>(w);
        }
        return kNoPart;
    }
    // Shown when its world is: it and every parent below the world root are active.
    bool ShownInWorld(const SceneObject& obj) const {
        for (const engine::Transform* t = &obj.transform(); t; t = t->parent()) {
            const SceneObject& o = t->gameObject();
            // The root test stands before the test of the active flag, so a world that is switched
            // off at load does not make its whole content count as hidden.
            if (std::find(roots_.begin(), roots_.end(), &o) != roots_.end()) return true;
            if (!o.activeSelf()) return false;
        }
        return true;
    }
    // Finds or creates: the same object gives the same index each time, so two padlocks that clear
    // one obstacle share it. Null and objects outside the worlds give kNoPart. The joins start
    // empty and are filled by MapAreas.
    int Blocker(SceneObject* obj) {
        if (!obj) return kNoPart;
        const int w = WorldOf(*obj);
        if (w == kNoPart) return kNoPart;
        auto it = blockerOf_.find(obj);
        if (it != blockerOf_.end()) return it->second;
        const int i = static_cast<int>(m_.blockers.size());
        m_.blockers.push_back({obj->path(), w, {}});
        blockerObjects_.push_back(obj);
        blockerOf_[obj] = i;
        return i;
    }

    // Padlocks are numbered before groups because a group looks its members up in padlockOf_.
    // Areas stay kNoPart until MapAreas.
    void CollectObjects() {
        for (auto* c : scene_.FindObjectsOfType<ChaveClass>(true)) {
            SceneObject& o = c->gameObject();
            const int w = WorldOf(o);
            if (w == kNoPart) continue;
            itemOf_[&o] = static_cast<int>(m_.items.size());
            m_.items.push_back({o.path(), &o, c, w, kNoPart, !ShownInWorld(o), !c->dontWorkUIBook});
        }
        for (const auto& owned : scene_.objects()) {
            SceneObject& o = *owned;
            // An object with a ChaveClass is already numbered as an item above, even if it carries
            // this tag, so a key is a tagged object without that component.
            if (!o.CompareTag("chave") || o.GetComponent<ChaveClass>()) continue;
            const int w = WorldOf(o);
            if (w == kNoPart) continue;
            keyOf_[&o] = static_cast<int>(m_.keys.size());
            m_.keys.push_back({o.path(), w, kNoPart, !ShownInWorld(o)});
            keyObjects_.push_back(&o);
        }
        for (auto* c : scene_.FindObjectsOfType<CadeadoClass>(true)) {
            SceneObject& o = c->gameObject();
            const int w = WorldOf(o);
            if (w == kNoPart) continue;
            padlockOf_[&o] = static_cast<int>(m_.padlocks.size());
            SolverModel::Padlock p;
            p.name = o.path();
            p.cadeado = c;
            p.world = w;
            auto* box = o.GetComponent<engine::BoxCollider2D>();
            // This is the first answer, from the scene alone. CollectEffects sets it to false for
            // a padlock that some opening makes usable.
            p.usableAtStart = ShownInWorld(o) && box && box->enabled();
            p.pressed = c->PressedByPlayer();
            p.lunessa = c->needLunessa;
            p.perfect = static_cast<bool>(c->perfectObject);
            p.hidesItem = p.perfect && c->hidePerfectObject;
            // Locking again counts only together with repeat, since a solved padlock without it no
            // longer listens for the item being taken out.
            p.blockAgain = c->blockAgain && c->repeat;
            p.forNpc = c->forNPC;
            p.opensOwnBlock = !c->forNPC && !c->keepCollision;
            p.sources = c->applyFire || c->applyWater;
            // Fire, water and cutting padlocks hand the item back; so do the sources.
            // Without `repeat` a solved padlock listens no more: taking the item out changes
            // nothing there, so the item counts as handed back at once.
            p.keepsItem = !p.perfect && !p.sources && !c->needPassive && c->repeat &&
                          !(c->needFire || c->needWater || c->needCut);
            // The child is registered whether or not it separates areas; that shows once the grid
            // is mapped.
            if (o.transform().childCount() > 0)
                p.block = Blocker(&o.transform().GetChild(0)->gameObject());
            m_.padlocks.push_back(std::move(p));
            padlockObjects_.push_back(&o);
        }
        for (auto* g : scene_.FindObjectsOfType<DoubleCadeadoTrigger>(true)) {
            SolverModel::Group group{g->gameObject().path(), {}, {}};
            for (const auto& member : g->cadeadoClasses) {
                // Empty entries and padlocks outside the worlds are dropped, so the group waits
                // just for members that have an index.
                auto it = member ? padlockOf_.find(&member->gameObject()) : padlockOf_.end();
                if (it == padlockOf_.end()) continue;
                group.members.push_back(it->second);
                // A padlock holds one group index, so if two groups list it, the one read later
                // stands.
                m_.padlocks[static_cast<size_t>(it->second)].group =
                    static_cast<int>(m_.groups.size());
            }
            groupOf_[&g->gameObject()] = static_cast<int>(m_.groups.size());
            m_.groups.push_back(std::move(group));
            groupObjects_.push_back(g);
        }
        for (auto* c : scene_.FindObjectsOfType<ClimberTrigger>(true)) {
            SceneObject& o = c->gameObject();
            if (WorldOf(o) == kNoPart || !c->destinationPos) continue;
            linkOf_[&o] = static_cast<int>(m_.links.size());
            // Both ends stay open here because areas do not exist yet. The scene objects go to
            // linkEnds_ in the same step, which keeps entry l there in line with link l.
            m_.links.push_back({o.path(), kNoPart, kNoPart, !ShownInWorld(o), false});
            linkEnds_.emplace_back(&o, c->destinationPos.get());
        }
        for (auto* j : scene_.FindObjectsOfType<LunessaJumpTrigger>(true)) {
            SceneObject& o = j->gameObject();
            if (WorldOf(o) == kNoPart || !j->destinationPos) continue;
            // Jumps are not entered in linkOf_, so no unlock list can show them. They depend on
            // needsLunessa instead, which the rules lift when a boss brings the second character.
            m_.links.push_back({o.path(), kNoPart, kNoPart, false, true});
            linkEnds_.emplace_back(&o, j->destinationPos.get());
        }
    }

    // Files one object of an unlock list under the first kind that matches, so the order of the
    // tests decides. An item that also has a MoveMask below it, for example, counts as an item and
    // nothing else.
    void AddTarget(SceneObject* entry, bool hasNpc, SolverModel::Effects& e) {
        if (!entry) return;
        if (auto it = itemOf_.find(entry); it != itemOf_.end()) {
            e.items.push_back(it->second);
            // Overrides what the scene's active flags said: an item that some opening releases is
            // out of play until then. Keys and climbs below are treated the same way.
            m_.items[static_cast<size_t>(it->second)].hiddenAtStart = true;
            return;
        }
        if (auto* passage = entry->GetComponent<PassagemTrigger>()) {
            // The obstacle is the object the passage names, or the entry itself when it names
            // none.
            const int b = Blocker(passage->blockPassage ? passage->blockPassage.get() : entry);
            if (b != kNoPart) e.blockers.push_back(b);
            return;
        }
        if (auto* mask = entry->GetComponentInChildren<MoveMask>(true)) {
            // Modelled: the rising object is completed by tilting; what it hides opens.
            for (const auto& obj : mask->desactvObj)
                if (int b = Blocker(obj.get()); b != kNoPart) e.blockers.push_back(b);
            for (const auto& pad : mask->actveCadeado)
                if (pad) AddPadlock(&pad->gameObject(), e);
            return;
        }
        if (AddPadlock(entry, e)) return;
        // Such an entry has no effect in the model. Without this return it would fall through and
        // be counted as an obstacle taken away.
        if (entry->GetComponent<BlockAreaTrigger>()) return;
        if (auto it = keyOf_.find(entry); it != keyOf_.end()) {
            e.keys.push_back(it->second);
            m_.keys[static_cast<size_t>(it->second)].hiddenAtStart = true;
            return;
        }
        if (auto it = linkOf_.find(entry); it != linkOf_.end()) {
            e.links.push_back(it->second);
            m_.links[static_cast<size_t>(it->second)].hiddenAtStart = true;
            return;
        }
        // When the opening has an NPC, an entry that fits none of the kinds above is not taken for
        // an obstacle that disappears.
        if (hasNpc) return;
        // Hidden: whatever stood in the way is gone.
        if (entry->activeSelf()) {
            if (int b = Blocker(entry); b != kNoPart) e.blockers.push_back(b);
        }
    }
    // The result tells AddTarget whether the entry was a padlock and the search for its kind can
    // stop.
    bool AddPadlock(SceneObject* entry, SolverModel::Effects& e) {
        auto it = padlockOf_.find(entry);
        if (it == padlockOf_.end()) return false;
        e.padlocks.push_back(it->second);
        return true;
    }
    // The NPC slot may hold a key, which is then shown like a key from an unlock list. `self` is
    // the padlock whose effects are being built, so that it does not list itself among those it
    // opens; groups pass kNoPart, which matches no padlock.
    void AddNpc(SceneObject* npc, int self, SolverModel::Effects& e) {
        if (!npc) return;
        if (auto it = keyOf_.find(npc); it != keyOf_.end()) {
            e.keys.push_back(it->second);
            m_.keys[static_cast<size_t>(it->second)].hiddenAtStart = true;
            return;
        }
        if (!npc->GetComponent<npcController>()) return;
        // A walker sent off opens the padlocks that wait for it.
        for (size_t q = 0; q < m_.padlocks.size(); ++q) {
            if (static_cast<int>(q) == self) continue;
            CadeadoClass* other = m_.padlocks[q].cadeado;
            if (other->npc.get() == npc && !other->forNPC) e.opens.push_back(static_cast<int>(q));
        }
    }

    // Turns unlock lists and NPC slots into index lists, then draws two conclusions that need all
    // of them: which padlocks must wait for an opening, and which hidden keys are left over for
    // the bosses.
    void CollectEffects() {
        for (size_t i = 0; i < m_.padlocks.size(); ++i) {
            SolverModel::Padlock& p = m_.padlocks[i];
            CadeadoClass& c = *p.cadeado;
            // For a padlock meant for an NPC the unlock list is passed over; its NPC slot is still
            // read below.
            if (!p.forNpc) {
                for (const auto& t : c.unlock) {
                    // A group carries its own effects, which the rules apply once all its members
                    // are open, so the trigger is no target of a single member.
                    if (t && t->GetComponent<DoubleCadeadoTrigger>()) continue;
                    AddTarget(t.get(), static_cast<bool>(c.npc), p.effects);
                }
            }
            AddNpc(c.npc.get(), static_cast<int>(i), p.effects);
        }
        for (size_t g = 0; g < m_.groups.size(); ++g) {
            DoubleCadeadoTrigger* d = groupObjects_[g];
            for (const auto& t : d->unlock)
                AddTarget(t.get(), static_cast<bool>(d->npc), m_.groups[g].effects);
            AddNpc(d->npc.get(), kNoPart, m_.groups[g].effects);
        }
        // Padlocks some opening makes usable wait for it.
        auto gated = [&](const SolverModel::Effects& e) {
            for (int q : e.padlocks) m_.padlocks[static_cast<size_t>(q)].usableAtStart = false;
        };
        // Runs after all effects are read, because a padlock can be named by one with a higher
        // index or by a group.
        for (auto& p : m_.padlocks) gated(p.effects);
        for (auto& g : m_.groups) gated(g.effects);
        // Bosses: the keys of their world that nothing else shows are the prize.
        std::set<int> shown;
        auto note = [&](const SolverModel::Effects& e) {
            shown.insert(e.keys.begin(), e.keys.end());
        };
        for (auto& p : m_.padlocks) note(p.effects);
        for (auto& g : m_.groups) note(g.effects);
        auto addBoss = [&](SceneObject& o, bool lunessa) {
            const int w = WorldOf(o);
            if (w == kNoPart) return;
            SolverModel::Boss b{o.path(), w, kNoPart, lunessa, {}};
            // If a world has hidden keys 4 and 5 and some padlock shows 4, the boss gets 5. Two
            // bosses in the same world both list it; winning either one shows it.
            for (size_t k = 0; k < m_.keys.size(); ++k)
                if (m_.keys[k].world == w && m_.keys[k].hiddenAtStart &&
                    !shown.count(static_cast<int>(k)))
                    b.keys.push_back(static_cast<int>(k));
            m_.bosses.push_back(std::move(b));
            bossObjects_.push_back(&o);
        };
        // The flag marks the fight whose win brings the second character, and with her the gaps
        // and jumps that need her.
        for (auto* b : scene_.FindObjectsOfType<BossMedievalTrigger>(true))
            addBoss(b->gameObject(), true);
        for (auto* b : scene_.FindObjectsOfType<BossPirataTrigger>(true))
            addBoss(b->gameObject(), false);
    }

    void CollectBooks(GameMaster& gm) {
        for (auto* b : scene_.FindObjectsOfType<UnlockWorld>(true)) {
            SolverModel::Book book{b->gameObject().path(), b->worldLivro, b->qntUnlockBook,
                                   kNoPart};
            // A book without a button keeps kNoPart as its world: it can still be opened, but
            // leads nowhere.
            if (b->uiWorldButton) book.world = static_cast<int>(b->uiWorldButton->worldButton);
            m_.books.push_back(book);
        }
        // The rules store progress as a count of open books, so the order here is the order of
        // opening: a count of 2 means that entries 0 and 1 are open.
        std::sort(m_.books.begin(), m_.books.end(),
                  [](const auto& a, const auto& b) { return a.index > b.index; });
        for (auto* button : scene_.FindObjectsOfType<UiWorldButton>(true)) {
            const int w = static_cast<int>(button->worldButton);
            if (w < 0 || w >= static_cast<int>(roots_.size()) || !button->posWorld) continue;
            // The book list's entry (with the item slots) is the arrival; another button of the
            // same world (the tutorial's) counts only when there is none.
            const bool slots = button->posWorld->GetComponentInChildren<TeleporterPoints>(true);
            // Among buttons with slots the last one read stands; among those without, the first.
            if (slots || !respawnOf_.count(w)) respawnOf_[w] = button->posWorld.get();
            if (slots) m_.worlds[static_cast<size_t>(w)].takesItems = true;
        }
        // Without a button of its own the hub falls back on the game master's start position.
        // Without either, it has no arrival area.
        if (m_.hub != kNoPart && !respawnOf_.count(m_.hub) && gm.startPosVan)
            respawnOf_[m_.hub] = &gm.startPosVan->gameObject();
    }

    // Needs the finished lists of all earlier passes. One world is active at a time so that a scan
    // covers that world alone, and everything looked up in `map` must be done before the next
    // scan.
    void MapAreas(GameMaster&) {
        std::vector<bool> wasActive;
        for (auto* r : roots_) wasActive.push_back(r && r->activeSelf());
        AreaMap map(*nav_);
        for (size_t w = 0; w < roots_.size(); ++w) {
            if (!roots_[w]) continue;
            for (size_t v = 0; v < roots_.size(); ++v)
                if (roots_[v] && v != w) roots_[v]->SetActive(false);
            roots_[w]->SetActive(true);
            map.ScanWorld();
            SolverModel::World& world = m_.worlds[w];
            // Areas are numbered on from the world before. If the first world has 5 areas, the
            // second starts at 5 and its local area 2 becomes 7.
            world.firstArea = m_.areaCount;
            world.areaCount = map.AreaCount();
            m_.areaCount += map.AreaCount();
            const int wi = static_cast<int>(w);
            // Turns an object's position into a model-wide area number, or kNoPart when it lies in
            // no area of the current scan.
            auto at = [&](SceneObject* o) {
                if (!o) return kNoPart;
                const int a = map.AreaAt(o->transform().position());
                return a < 0 ? kNoPart : world.firstArea + a;
            };
            if (auto it = respawnOf_.find(wi); it != respawnOf_.end())
                world.respawnArea = at(it->second);
            for (auto& item : m_.items)
                if (item.world == wi) item.area = at(item.object);
            for (size_t k = 0; k < m_.keys.size(); ++k)
                if (m_.keys[k].world == wi) m_.keys[k].area = at(keyObjects_[k]);
            for (size_t p = 0; p < m_.padlocks.size(); ++p)
                if (m_.padlocks[p].world == wi) m_.padlocks[p].area = at(padlockObjects_[p]);
            for (size_t b = 0; b < m_.bosses.size(); ++b)
                if (m_.bosses[b].world == wi) m_.bosses[b].area = at(bossObjects_[b]);
            for (size_t l = 0; l < m_.links.size(); ++l) {
                // A link belongs to the world of its starting object, and its destination is
                // looked up in that same scan.
                if (WorldOf(*linkEnds_[l].first) != wi) continue;
                m_.links[l].from = at(linkEnds_[l].first);
                m_.links[l].to = at(linkEnds_[l].second);
            }
            for (size_t b = 0; b < m_.blockers.size(); ++b) {
                if (m_.blockers[b].world != wi) continue;
                // The pairs come back in the scan's own numbers and need the same offset as the
                // areas.
                for (auto [x, y] : map.JoinsWithout(*blockerObjects_[b]))
                    m_.blockers[b].joins.emplace_back(world.firstArea + x, world.firstArea + y);
            }
        }
        // Puts the roots' active flags back as they were read at the top, so the scene is not left
        // with just the last world switched on.
        for (size_t w = 0; w < roots_.size(); ++w)
            if (roots_[w]) roots_[w]->SetActive(wasActive[w]);
    }

    engine::Scene& scene_;
    SolverModel& m_;
    engine::PathfindingService* nav_ = nullptr;
    std::vector<SceneObject*> roots_;
    std::map<const SceneObject*, int> itemOf_, keyOf_, padlockOf_, groupOf_, linkOf_, blockerOf_;
    // Entry i is the scene object of part i in the model's vector of that kind, so a push to one
    // needs a push to the other.
    std::vector<SceneObject*> keyObjects_, padlockObjects_, blockerObjects_, bossObjects_;
    std::vector<DoubleCadeadoTrigger*> groupObjects_;
    std::vector<std::pair<SceneObject*, SceneObject*>> linkEnds_;
    // World number to the object that marks its arrival point; filled by CollectBooks and read by
    // MapAreas.
    std::map<int, SceneObject*> respawnOf_;
};

}  // namespace

// The model is emptied first, since the reader counts on starting at index zero. After a failure
// it is therefore empty, not left over from an earlier call.
bool SolverModelBuilder::Build(engine::Scene& scene, SolverModel& model, std::string& error) {
    model = SolverModel{};
    return ModelReader(scene, model).Run(error);
}

}  // namespace game
