/*
 * Writes the solver's model out as text, one line per entry and one section per kind. The letter
 * and number that open many lines give the entry's position in its vector, and the effect lists
 * use the same numbers, so a reference can be followed to its line. Inserting an entry therefore
 * renumbers those after it.
 */
#include "game/solver/SolverModel.h"

namespace game {

namespace {

// Each number gets a leading space, so lists can be joined directly: 2 and 5 with 'k' give " k2
// k5", and an empty list adds nothing.
std::string DescribeList(const std::vector<int>& v, char kind) {
    std::string s;
    for (int i : v) s += std::string(" ") + kind + std::to_string(i);
    return s;
}

// The numbers after 'o' are padlock positions as well; the separate letter keeps them apart from
// the 'p' list.
std::string DescribeEffects(const SolverModel::Effects& e) {
    return DescribeList(e.blockers, 'b') + DescribeList(e.items, 'i') + DescribeList(e.keys, 'k') +
           DescribeList(e.padlocks, 'p') + DescribeList(e.links, 'l') + DescribeList(e.opens, 'o');
}

}  // namespace

std::string SolverModel::Describe() const {
    std::string s;
    // "areas 4+3" means three areas from number 4 on, that is 4, 5 and 6.
    for (size_t w = 0; w < worlds.size(); ++w)
        s += "world " + std::to_string(w) + " " + worlds[w].name + ": areas " +
             std::to_string(worlds[w].firstArea) + "+" + std::to_string(worlds[w].areaCount) +
             ", arrival area " + std::to_string(worlds[w].respawnArea) +
             (worlds[w].takesItems ? ", takes items\n" : "\n");
    // The world is printed as it stands, even when it is outside the list; Solver::Run ignores
    // such a book when it looks for unreached worlds.
    for (size_t i = 0; i < books.size(); ++i)
        s += "book " + books[i].name + " place " + std::to_string(books[i].index) + " keys " +
             std::to_string(books[i].keys) + " world " + std::to_string(books[i].world) + "\n";
    for (size_t i = 0; i < items.size(); ++i)
        s += "i" + std::to_string(i) + " " + items[i].name + " area " +
             std::to_string(items[i].area) + (items[i].hiddenAtStart ? " hidden" : "") +
             (items[i].sendable ? "" : " stays") + "\n";
    for (size_t i = 0; i < keys.size(); ++i)
        s += "k" + std::to_string(i) + " " + keys[i].name + " area " +
             std::to_string(keys[i].area) + (keys[i].hiddenAtStart ? " hidden\n" : "\n");
    for (size_t i = 0; i < padlocks.size(); ++i) {
        const Padlock& p = padlocks[i];
        // Flag words appear just where they apply, and "waits" is the reverse of usableAtStart. A
        // padlock without effects ends in "->".
        s += "p" + std::to_string(i) + " " + p.name + " area " + std::to_string(p.area) +
             (p.usableAtStart ? "" : " waits") + (p.pressed ? " pressed" : "") +
             (p.lunessa ? " lunessa" : "") + (p.perfect ? " perfect" : "") +
             (p.keepsItem ? " keeps" : "") + (p.sources ? " source" : "") + " block " +
             std::to_string(p.block) + " ->" + DescribeEffects(p.effects) + "\n";
    }
    for (size_t i = 0; i < groups.size(); ++i)
        s += "g" + std::to_string(i) + " " + groups[i].name + " ->" +
             DescribeEffects(groups[i].effects) + "\n";
    for (size_t i = 0; i < blockers.size(); ++i) {
        // A blocker that separates no areas ends after "joins".
        s += "b" + std::to_string(i) + " " + blockers[i].name + " joins";
        for (auto [a, b] : blockers[i].joins)
            s += " " + std::to_string(a) + "-" + std::to_string(b);
        s += "\n";
    }
    for (size_t i = 0; i < links.size(); ++i)
        s += "l" + std::to_string(i) + " " + links[i].name + " " + std::to_string(links[i].from) +
             "->" + std::to_string(links[i].to) + (links[i].hiddenAtStart ? " hidden" : "") +
             (links[i].needsLunessa ? " lunessa\n" : "\n");
    for (size_t i = 0; i < bosses.size(); ++i)
        s += "boss " + bosses[i].name + " area " + std::to_string(bosses[i].area) + " ->" +
             DescribeList(bosses[i].keys, 'k') + "\n";
    return s;
}

}  // namespace game
