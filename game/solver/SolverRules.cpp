/*
 * Plays the game on the reduced model: it works out where the character can get to in a state,
 * which moves are open there and what state each leads to. A move changes a copy of the state,
 * which is then normalised and settled, so that harmless steps are taken at once and states that
 * differ only in where a reachable item lies become one. Openings feed their effects back into the
 * state, which can widen the reachable areas and allow another round. The constructor tries the
 * items on the real padlock components and keeps the answers in tables, and reachable areas are
 * cached between calls.
 */
#include "game/solver/SolverRules.h"

#include <numeric>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UnlockWorld.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"

namespace game {

namespace {

constexpr int kNoRule = SolverModel::kNone;

// Union-find over area numbers: two areas are connected when Find gives the same root for both.
// Joins work in both directions and cannot be undone, so a fresh set is built for each
// computation.
class RuleAreaSets {
  public:
    explicit RuleAreaSets(int n) : parent_(static_cast<size_t>(n)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int Find(int a) {
        while (parent_[static_cast<size_t>(a)] != a) {
            // Points the area at its grandparent on the way up, which shortens the chain for later
            // lookups without changing its root.
            parent_[static_cast<size_t>(a)] =
                parent_[static_cast<size_t>(parent_[static_cast<size_t>(a)])];
            a = parent_[static_cast<size_t>(a)];
        }
        return a;
    }
    void Join(int a, int b) {
        // The end of a link can lie in no area and is then negative; such a link joins nothing.
        if (a < 0 || b < 0) return;
        parent_[static_cast<size_t>(Find(a))] = Find(b);
    }

  private:
    std::vector<int> parent_;
};

// A lit item with a flame of its own is of type Fogo, as ChaveClass::ActiveObjEffect makes it.
bool RuleHasFlame(const ChaveClass& c, const engine::SceneObject& obj) {
    if (c.fireObject) return true;
    const engine::Transform& t = obj.transform();
    // Only direct children are looked at, not deeper ones.
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().name() == "Fogo") return true;
    return false;
}

// For the texts of the steps: "World/Room/Key" gives "Key", and a path without a slash stays
// whole.
std::string RuleShortName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Builds the tables in order: accepts_ first, since the takers, the single padlocks and
// flagsMatter_ are all derived from it.
SolverRules::SolverRules(const SolverModel& model) : m_(model) {
    onlyPadlock_.assign(m_.items.size(), kNoRule);
    accepts_.assign(m_.items.size() * m_.padlocks.size(), 0);
    SolverState probe = Empty();
    for (size_t i = 0; i < m_.items.size(); ++i) {
        int found = kNoRule, count = 0;
        for (size_t p = 0; p < m_.padlocks.size(); ++p) {
            std::uint8_t bits = 0;
            // Tries the eight combinations of the three item flags and sets one bit for each that
            // is accepted. An item taken with flag values 1 and 3 gets (1 << 1) | (1 << 3), which
            // is 10.
            for (std::uint8_t f = 0; f < 8; ++f) {
                probe.itemFlags[i] = f;
                if (Accepts(probe, static_cast<int>(p), static_cast<int>(i)))
                    bits = static_cast<std::uint8_t>(bits | (1u << f));
            }
            accepts_[i * m_.padlocks.size() + p] = bits;
            if (bits) {
                found = static_cast<int>(p);
                ++count;
            }
        }
        // Kept only when exactly one padlock takes the item under some combination. With two or
        // more, where to put it is a choice that must be left to Moves.
        if (count == 1) onlyPadlock_[i] = found;
    }
    // The padlock that names an item as its one object, when only one does.
    namedBy_.assign(m_.items.size(), kNoRule);
    std::vector<int> names(m_.items.size(), 0);
    for (size_t p = 0; p < m_.padlocks.size(); ++p)
        for (size_t i = 0; i < m_.items.size(); ++i)
            if (m_.padlocks[p].perfect &&
                m_.padlocks[p].cadeado->perfectObject.get() == m_.items[i].object &&
                ++names[i] == 1)
                namedBy_[i] = static_cast<int>(p);
    // Two padlocks naming the same item make it a choice again, so neither counts as its one
    // place.
    for (size_t i = 0; i < m_.items.size(); ++i)
        if (names[i] > 1) namedBy_[i] = kNoRule;
    // An item is listed if at least one flag combination fits. Put still checks the flags it has
    // at that moment.
    takers_.assign(m_.padlocks.size(), {});
    for (size_t p = 0; p < m_.padlocks.size(); ++p)
        for (size_t i = 0; i < m_.items.size(); ++i)
            if (accepts_[i * m_.padlocks.size() + p]) takers_[p].push_back(static_cast<int>(i));
    flagsMatter_.assign(m_.items.size(), false);
    for (size_t i = 0; i < m_.items.size(); ++i)
        for (size_t p = 0; p < m_.padlocks.size(); ++p) {
            const std::uint8_t bits = accepts_[i * m_.padlocks.size() + p];
            // 0 means refused with any flags and 0xFF accepted with any; a value in between means
            // that fire, water or passive decides, so changing them can matter.
            if (bits != 0 && bits != 0xFF) flagsMatter_[i] = true;
        }
}

// A state with everything hidden, closed and untouched, its vectors sized to the model. The
// constructor uses it as a probe and Initial as its base.
SolverState SolverRules::Empty() const {
    SolverState s;
    s.itemPlace.assign(m_.items.size(), SolverState::kHidden);
    s.itemFlags.assign(m_.items.size(), 0);
    s.padlockOpen.assign(m_.padlocks.size(), 0);
    s.padlockUsable.assign(m_.padlocks.size(), 0);
    s.blockerGone.assign(m_.blockers.size(), 0);
    s.keyState.assign(m_.keys.size(), SolverState::kKeyHidden);
    s.linkShown.assign(m_.links.size(), 0);
    s.bossWon.assign(m_.bosses.size(), 0);
    return s;
}

// The state of a new game after the steps that follow by themselves. Either pointer may be null;
// `steps` receives those steps as text and `used` the items and padlocks they involved.
SolverState SolverRules::Initial(std::string* steps, Used* used) const {
    SolverState s = Empty();
    for (size_t i = 0; i < m_.items.size(); ++i) {
        const auto& item = m_.items[i];
        s.itemPlace[i] =
            item.hiddenAtStart ? SolverState::kHidden : static_cast<std::int16_t>(item.area);
        std::uint8_t f = 0;
        if (item.chave->fire) f |= SolverState::kFire;
        if (item.chave->fullWater) f |= SolverState::kWater;
        if (item.chave->isPassive) f |= SolverState::kPassive;
        s.itemFlags[i] = f;
    }
    for (size_t p = 0; p < m_.padlocks.size(); ++p)
        s.padlockUsable[p] = m_.padlocks[p].usableAtStart;
    for (size_t k = 0; k < m_.keys.size(); ++k)
        s.keyState[k] = m_.keys[k].hiddenAtStart ? SolverState::kKeyHidden : SolverState::kKeyShown;
    for (size_t l = 0; l < m_.links.size(); ++l)
        s.linkShown[l] = !m_.links[l].hiddenAtStart && !m_.links[l].needsLunessa;
    // The first book of the shelf (needing no key) opens when the tutorial ends.
    if (!m_.books.empty() && m_.books.front().index == UnlockWorld::kFirstBook &&
        m_.books.front().keys == 0)
        s.booksOpen = 1;
    // Settle normalises only after it has taken a step, so without this call it would first look
    // at items that are not yet at hand.
    Normalise(s);
    std::string text;
    Used u;
    Settle(s, text, u);
    if (steps) *steps = text;
    if (used) *used = std::move(u);
    return s;
}

// The hub is open from the start; any other world needs a book among the first booksOpen entries
// that leads to it.
bool SolverRules::WorldOpen(const SolverState& s, int world) const {
    if (world == m_.hub) return true;
    for (size_t b = 0; b < s.booksOpen && b < m_.books.size(); ++b)
        if (m_.books[b].world == world) return true;
    return false;
}

// The room depends on the last book opened: with booksOpen at 3 that is entry 2. Before the first
// book there is none.
int SolverRules::Slots(const SolverState& s) const {
    if (s.booksOpen == 0) return 0;
    return UnlockWorld::SlotsAfter(m_.books[s.booksOpen - 1u].index);
}

// Keys and medallions share the backpack counter, so the count alone is not enough: before the end
// game the same number could be plain keys.
bool SolverRules::IsEnding(const SolverState& s) const {
    return EndGame(s) && s.backpack >= m_.medallions;
}

// The cache key holds exactly the parts of the state that ComputeReachable reads: blockers, links
// and the number of open books. If that method comes to depend on another field, the field must be
// added here, or states that differ in it would share one answer.
const std::vector<bool>& SolverRules::Reachable(const SolverState& s) const {
    std::string key(s.blockerGone.begin(), s.blockerGone.end());
    key.append(s.linkShown.begin(), s.linkShown.end());
    key.push_back(static_cast<char>(s.booksOpen));
    auto it = reachCache_.find(key);
    if (it == reachCache_.end())
        it = reachCache_.emplace(std::move(key), ComputeReachable(s)).first;
    return it->second;
}

// Joins areas across cleared blockers and shown links, then marks each set that holds the arrival
// point of an open world. With areas 0, 1 and 2, a cleared blocker between 0 and 1 and arrival in
// 0, areas 0 and 1 are reached and 2 is not.
std::vector<bool> SolverRules::ComputeReachable(const SolverState& s) const {
    RuleAreaSets sets(m_.areaCount);
    for (size_t b = 0; b < m_.blockers.size(); ++b)
        if (s.blockerGone[b])
            for (auto [x, y] : m_.blockers[b].joins) sets.Join(x, y);
    for (size_t l = 0; l < m_.links.size(); ++l)
        if (s.linkShown[l]) sets.Join(m_.links[l].from, m_.links[l].to);
    std::vector<bool> rootReached(static_cast<size_t>(m_.areaCount), false);
    for (size_t w = 0; w < m_.worlds.size(); ++w)
        if (WorldOpen(s, static_cast<int>(w)) && m_.worlds[w].respawnArea != kNoRule)
            rootReached[static_cast<size_t>(sets.Find(m_.worlds[w].respawnArea))] = true;
    std::vector<bool> reach(static_cast<size_t>(m_.areaCount), false);
    for (int a = 0; a < m_.areaCount; ++a)
        reach[static_cast<size_t>(a)] = rootReached[static_cast<size_t>(sets.Find(a))];
    return reach;
}

// A reachable item that can travel is "at hand"; one that cannot lies at its world's arrival
// point (the same as anywhere the character reaches there).
void SolverRules::Normalise(SolverState& s) const {
    const std::vector<bool>& reach = Reachable(s);
    for (size_t i = 0; i < m_.items.size(); ++i) {
        const int place = s.itemPlace[i];
        // Negative places stand for conditions such as hidden or lying in a padlock, not for
        // areas. An item behind an obstacle keeps its area until the way is open.
        if (place < 0 || !reach[static_cast<size_t>(place)]) continue;
        const auto& item = m_.items[i];
        const int respawn = m_.worlds[static_cast<size_t>(item.world)].respawnArea;
        if (item.sendable) {
            s.itemPlace[i] = SolverState::kAtHand;
        } else if (respawn != kNoRule && reach[static_cast<size_t>(respawn)]) {
            // One common spot per world makes states equal that differ only in where the item was
            // left, which keeps the search from telling them apart.
            s.itemPlace[i] = static_cast<std::int16_t>(respawn);
        }
    }
}

// Can be applied again without setting anything back: items and keys change only while still
// hidden, so an item that has since been moved or used up does not return to its first area.
void SolverRules::Apply(SolverState& s, const SolverModel::Effects& e) const {
    for (int b : e.blockers) s.blockerGone[static_cast<size_t>(b)] = 1;
    for (int i : e.items)
        if (s.itemPlace[static_cast<size_t>(i)] == SolverState::kHidden)
            s.itemPlace[static_cast<size_t>(i)] =
                static_cast<std::int16_t>(m_.items[static_cast<size_t>(i)].area);
    for (int k : e.keys)
        if (s.keyState[static_cast<size_t>(k)] == SolverState::kKeyHidden)
            s.keyState[static_cast<size_t>(k)] = SolverState::kKeyShown;
    for (int p : e.padlocks) s.padlockUsable[static_cast<size_t>(p)] = 1;
    for (int l : e.links) s.linkShown[static_cast<size_t>(l)] = 1;
    // Goes through Open rather than setting the flag, so that the other padlock's block, group and
    // effects follow too.
    for (int p : e.opens) Open(s, p);
}

void SolverRules::Open(SolverState& s, int padlock) const {
    const auto& p = m_.padlocks[static_cast<size_t>(padlock)];
    const bool was = s.padlockOpen[static_cast<size_t>(padlock)];
    // Set before the group test below, which counts this padlock among the members that must hold.
    s.padlockOpen[static_cast<size_t>(padlock)] = 1;
    if (p.opensOwnBlock && p.block != kNoRule) s.blockerGone[static_cast<size_t>(p.block)] = 1;
    if (p.group != kNoRule) {
        const auto& g = m_.groups[static_cast<size_t>(p.group)];
        // Until the last member is open, a member clears just its own block and its effects wait.
        // With members 3 and 5, opening 3 returns here; opening 5 then applies the effects of 3,
        // of 5 and of the group.
        for (int q : g.members)
            if (!s.padlockOpen[static_cast<size_t>(q)]) return;
        for (int q : g.members) Apply(s, m_.padlocks[static_cast<size_t>(q)].effects);
        Apply(s, g.effects);
        return;
    }
    // A padlock that was open already does not repeat its effects, except a source, which can be
    // used again while open.
    if (!was || p.sources) Apply(s, p.effects);
}

// Shows the prize keys that are still hidden. The first win that brings the second character also
// clears the blocks of her padlocks and shows her jumps, without marking those padlocks open or
// applying their effects.
void SolverRules::WinBoss(SolverState& s, int boss) const {
    const auto& b = m_.bosses[static_cast<size_t>(boss)];
    s.bossWon[static_cast<size_t>(boss)] = 1;
    for (int k : b.keys)
        if (s.keyState[static_cast<size_t>(k)] == SolverState::kKeyHidden)
            s.keyState[static_cast<size_t>(k)] = SolverState::kKeyShown;
    if (b.unlocksLunessa && !s.lunessa) {
        s.lunessa = 1;
        for (size_t p = 0; p < m_.padlocks.size(); ++p)
            if (m_.padlocks[p].lunessa && m_.padlocks[p].block != kNoRule)
                s.blockerGone[static_cast<size_t>(m_.padlocks[p].block)] = 1;
        for (size_t l = 0; l < m_.links.size(); ++l)
            if (m_.links[l].needsLunessa) s.linkShown[l] = 1;
    }
}

// Asks the real padlock component by writing the state's flags into the live item for the length
// of the call. The four saved values must be put back on every way out, or the next question would
// start from the wrong item; for the same reason two calls on one item must not overlap.
bool SolverRules::Accepts(const SolverState& s, int padlock, int item) const {
    const auto& it = m_.items[static_cast<size_t>(item)];
    ChaveClass& c = *it.chave;
    const bool fire = c.fire, water = c.fullWater, passive = c.isPassive;
    const InfosItem::TypeObj type = c.typeObject;
    const std::uint8_t f = s.itemFlags[static_cast<size_t>(item)];
    c.fire = f & SolverState::kFire;
    c.fullWater = f & SolverState::kWater;
    c.isPassive = f & SolverState::kPassive;
    // A burning item with a flame counts as another type, which can change which padlocks take it.
    if (c.fire && RuleHasFlame(c, *it.object)) c.typeObject = InfosItem::TypeObj::Fogo;
    const bool yes = m_.padlocks[static_cast<size_t>(padlock)].cadeado->WouldAccept(*it.object, c);
    c.fire = fire;
    c.fullWater = water;
    c.isPassive = passive;
    c.typeObject = type;
    return yes;
}

// `world` is the world of the padlock. An item at hand gets there if that world has item slots or
// is the item's own; any other must lie in a reached area of that very world. With firstArea 5 and
// areaCount 3 those are 5 to 7, so negative places fail the first comparison.
bool SolverRules::ItemReachable(const SolverState& s, const std::vector<bool>& reach, int item,
                                int world) const {
    const int place = s.itemPlace[static_cast<size_t>(item)];
    if (place == SolverState::kAtHand)
        return m_.worlds[static_cast<size_t>(world)].takesItems ||
               m_.items[static_cast<size_t>(item)].world == world;
    const auto& w = m_.worlds[static_cast<size_t>(world)];
    return place >= w.firstArea && place < w.firstArea + w.areaCount &&
           reach[static_cast<size_t>(place)];
}

// Tries one item on one padlock. `n` is meaningful only when the result is true, because a later
// check can still refuse after it has been filled.
bool SolverRules::Put(const SolverState& s, const std::vector<bool>& reach, int pidx, int iidx,
                      SolverState& n) const {
    const auto& p = m_.padlocks[static_cast<size_t>(pidx)];
    const auto ii = static_cast<size_t>(iidx);
    const bool open = s.padlockOpen[static_cast<size_t>(pidx)];
    // The second character's gaps take no item; WinBoss clears them.
    if (!s.padlockUsable[static_cast<size_t>(pidx)] || p.lunessa || p.area == kNoRule ||
        !reach[static_cast<size_t>(p.area)])
        return false;
    if (open && !p.sources) return false;
    if (!Takes(pidx, iidx, s.itemFlags[ii])) return false;
    // A padlock holds one item at a time. Its index is encoded in the item's place as kInPadlock
    // minus the index.
    for (size_t i = 0; i < m_.items.size(); ++i)
        if (s.itemPlace[i] == SolverState::kInPadlock - pidx) return false;
    if (!ItemReachable(s, reach, iidx, p.world)) return false;
    n = s;
    CadeadoClass& c = *p.cadeado;
    std::uint8_t& f = n.itemFlags[ii];
    // A source replaces the flags instead of adding to them: one that gives water alone also
    // clears fire and passive.
    if (c.applyFire) {
        f = static_cast<std::uint8_t>(SolverState::kFire | SolverState::kPassive |
                                      (c.applyWater ? SolverState::kWater : 0));
    } else if (c.applyWater) {
        f = SolverState::kWater;
    } else if (c.needWater && (f & SolverState::kWater) && !p.perfect) {
        f = static_cast<std::uint8_t>(f & ~SolverState::kWater);  // poured out
    }
    // No move if the source is open and would leave the flags as they are, or if no padlock tells
    // this item's flags apart. This keeps steps without a gain out of the search.
    if (p.sources && ((open && f == s.itemFlags[ii]) || !flagsMatter_[ii])) return false;
    // An item that is neither the padlock's one object nor kept by it stays at its place, which
    // means it is handed back at once.
    if (p.perfect) {
        n.itemPlace[ii] = p.hidesItem ? SolverState::kGone
                                      : static_cast<std::int16_t>(SolverState::kInPadlock - pidx);
    } else if (p.keepsItem) {
        n.itemPlace[ii] = static_cast<std::int16_t>(SolverState::kInPadlock - pidx);
    }
    Open(n, pidx);
    return true;
}

// Takes the steps that cost no later choice and appends them to `text` and `used` until none is
// left. Each round takes at most one kind of step, and `reach` is fetched anew afterwards, because
// a step can open new areas.
void SolverRules::Settle(SolverState& s, std::string& text, Used& used) const {
    for (bool moved = true; moved;) {
        moved = false;
        const std::vector<bool>& reach = Reachable(s);
        auto reached = [&](int area) {
            return area != kNoRule && reach[static_cast<size_t>(area)];
        };
        auto note = [&](const std::string& t) {
            // The text can already hold the move that led here, so steps are chained: "put A on B,
            // then collect C".
            text += (text.empty() ? "" : ", then ") + t;
            Normalise(s);
            moved = true;
        };
        // Keys are fungible and what is reached only grows, so taking one when there is room
        // loses nothing; except a medallion taken as a key before the end game (the last
        // book's world is where they lie): that stays a choice.
        const bool endGame = EndGame(s);
        const int lastWorld = m_.books.empty() ? kNoRule : m_.books.back().world;
        for (size_t k = 0; k < m_.keys.size() && !moved; ++k) {
            if (s.keyState[k] != SolverState::kKeyShown || !reached(m_.keys[k].area)) continue;
            if (!endGame &&
                (m_.keys[k].world == lastWorld || !ChavesCountUI::HasRoom(s.backpack, Slots(s))))
                continue;
            s.keyState[k] = SolverState::kKeyTaken;
            s.backpack = static_cast<std::uint8_t>(s.backpack + 1);
            note("collect " + RuleShortName(m_.keys[k].name));
        }
        if (!moved && !endGame && s.booksOpen < m_.books.size() &&
            s.backpack >= m_.books[s.booksOpen].keys) {
            // Copied before booksOpen moves on, since that count is also the index of the book
            // being opened.
            const std::string name = m_.books[s.booksOpen].name;
            s.booksOpen = static_cast<std::uint8_t>(s.booksOpen + 1);
            s.backpack = 0;
            note("open book " + RuleShortName(name));
        }
        // Stops at once, so the text of a solution ends with the step that completed it.
        if (IsEnding(s)) return;
        for (size_t b = 0; b < m_.bosses.size() && !moved; ++b) {
            if (s.bossWon[b] || !reached(m_.bosses[b].area)) continue;
            WinBoss(s, static_cast<int>(b));
            note("win the fight at " + RuleShortName(m_.bosses[b].name));
        }
        for (size_t pi = 0; pi < m_.padlocks.size() && !moved; ++pi) {
            const auto& p = m_.padlocks[pi];
            // A plate that locks again when he steps off holds nothing open for him: he cannot
            // stand on it and walk through what it opens. An item left on it can.
            if (!p.pressed || p.blockAgain || s.padlockOpen[pi] || !s.padlockUsable[pi] ||
                !reached(p.area))
                continue;
            Open(s, static_cast<int>(pi));
            used.padlocks.push_back(static_cast<int>(pi));
            note("step on " + RuleShortName(p.name));
        }
        for (size_t pi = 0; pi < m_.padlocks.size() && !moved; ++pi) {
            const auto& p = m_.padlocks[pi];
            // Sources are left to Moves, because changing an item's flags can close off another
            // padlock to it.
            if (p.sources || s.padlockOpen[pi] || !s.padlockUsable[pi] || !reached(p.area))
                continue;
            for (int item : takers_[pi]) {
                const auto ii = static_cast<size_t>(item);
                const bool chosen = namedBy_[ii] == static_cast<int>(pi) ||
                                    onlyPadlock_[ii] == static_cast<int>(pi);
                if (!chosen && (p.perfect || p.keepsItem)) continue;  // it would stay there
                SolverState n;
                if (!Put(s, reach, static_cast<int>(pi), item, n)) continue;
                // An item that comes back to the same place with the same flags has cost nothing,
                // so the padlock can be opened even if others take that item too.
                const bool unchanged =
                    n.itemPlace[ii] == s.itemPlace[ii] && n.itemFlags[ii] == s.itemFlags[ii];
                // The one object a padlock names goes there as soon as it can.
                const bool named = namedBy_[ii] == static_cast<int>(pi);
                // Otherwise the item must have no other use. One that fits two padlocks and would
                // have its water poured out here, for example, is left to Moves.
                if (!unchanged && !named && onlyPadlock_[ii] != static_cast<int>(pi)) continue;
                s = std::move(n);
                used.items.push_back(static_cast<int>(ii));
                used.padlocks.push_back(static_cast<int>(pi));
                note("put " + RuleShortName(m_.items[ii].name) + " on " + RuleShortName(p.name));
                // The item list goes on with `reach` from before this step, so the round ends here
                // and the next one starts from the new state.
                break;
            }
        }
    }
}

// Lists the single actions open in a state, each with the settled state it leads to. It includes
// the choices Settle holds back: early medallions, items that fit several padlocks, sources, and
// taking an item out again. An ending has no moves, so the search goes no further from it.
std::vector<SolverRules::Move> SolverRules::Moves(const SolverState& s) const {
    std::vector<Move> moves;
    if (IsEnding(s)) return moves;
    const std::vector<bool>& reach = Reachable(s);
    auto reached = [&](int area) { return area != kNoRule && reach[static_cast<size_t>(area)]; };
    // Receives the state and the text by value and finishes them: the text starts with the chosen
    // action, and Settle adds what follows by itself.
    auto add = [&](SolverState next, std::string text, int item, int padlock) {
        Normalise(next);
        Used used;
        if (item != kNoRule) used.items.push_back(item);
        if (padlock != kNoRule) used.padlocks.push_back(padlock);
        Settle(next, text, used);
        moves.push_back(
            {std::move(next), std::move(text), std::move(used.items), std::move(used.padlocks)});
    };
    const bool endGame = EndGame(s);
    for (size_t k = 0; k < m_.keys.size(); ++k) {
        if (s.keyState[k] != SolverState::kKeyShown || !reached(m_.keys[k].area)) continue;
        // Unlike in Settle, a key in the last book's world may be taken before the end game, as
        // long as there is room.
        if (!endGame && !ChavesCountUI::HasRoom(s.backpack, Slots(s))) continue;
        SolverState n = s;
        n.keyState[k] = SolverState::kKeyTaken;
        n.backpack = static_cast<std::uint8_t>(n.backpack + 1);
        add(std::move(n), "collect " + RuleShortName(m_.keys[k].name), kNoRule, kNoRule);
    }
    if (!endGame && s.booksOpen < m_.books.size() && s.backpack >= m_.books[s.booksOpen].keys) {
        SolverState n = s;
        n.booksOpen = static_cast<std::uint8_t>(n.booksOpen + 1);
        n.backpack = 0;
        add(std::move(n), "open book " + RuleShortName(m_.books[s.booksOpen].name), kNoRule,
            kNoRule);
    }
    for (size_t b = 0; b < m_.bosses.size(); ++b) {
        if (s.bossWon[b] || !reached(m_.bosses[b].area)) continue;
        SolverState n = s;
        WinBoss(n, static_cast<int>(b));
        add(std::move(n), "win the fight at " + RuleShortName(m_.bosses[b].name), kNoRule, kNoRule);
    }
    for (size_t pi = 0; pi < m_.padlocks.size(); ++pi) {
        const auto& p = m_.padlocks[pi];
        const int pidx = static_cast<int>(pi);
        if (!s.padlockUsable[pi] || !reached(p.area) || p.lunessa) continue;
        const bool open = s.padlockOpen[pi];
        // A plate that locks again is not offered for stepping on, for the same reason as in
        // Settle, but an item can still be put on it below.
        if (p.pressed && !p.blockAgain && !open) {
            SolverState n = s;
            Open(n, pidx);
            add(std::move(n), "step on " + RuleShortName(p.name), kNoRule, pidx);
        }
        // All takers are tried here, even for a padlock that would keep the item; weighing those
        // options is the search's part.
        for (int item : takers_[pi]) {
            const auto ii = static_cast<size_t>(item);
            SolverState n;
            if (!Put(s, reach, pidx, item, n)) continue;
            add(std::move(n),
                "put " + RuleShortName(m_.items[ii].name) + " on " + RuleShortName(p.name),
                static_cast<int>(ii), pidx);
        }
    }
    // Taking out what lies in a padlock by its attributes.
    for (size_t ii = 0; ii < m_.items.size(); ++ii) {
        const int place = s.itemPlace[ii];
        if (place > SolverState::kInPadlock) continue;
        // Reverses the encoding made in Put: a place of kInPadlock - 3 gives padlock 3. Larger
        // values are areas or other conditions and were skipped above.
        const int pidx = SolverState::kInPadlock - place;
        const auto& p = m_.padlocks[static_cast<size_t>(pidx)];
        // A padlock with one named object keeps it for good, and the character must be able to
        // reach the padlock to take anything out.
        if (p.perfect || !reached(p.area)) continue;
        SolverState n = s;
        // Laid down in the padlock's area for the moment; the Normalise in `add` then puts it at
        // hand or at the arrival point.
        n.itemPlace[ii] = static_cast<std::int16_t>(p.area);
        // It listens again, its block shows again; what it opened stays open (a passage
        // walked through is fixed open), except what it hides or shows in turn.
        n.padlockOpen[static_cast<size_t>(pidx)] = 0;
        if (p.opensOwnBlock && p.block != kNoRule) n.blockerGone[static_cast<size_t>(p.block)] = 0;
        add(std::move(n),
            "take " + RuleShortName(m_.items[ii].name) + " out of " + RuleShortName(p.name),
            static_cast<int>(ii), pidx);
    }
    return moves;
}

}  // namespace game
