#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/solver/SolverModel.h"
#include "game/solver/SolverState.h"

namespace game {

// The moves of the abstract game: taking keys, opening books, putting items into padlocks (the
// padlock's own WouldAccept decides), taking them out, pressing plates, sending items through
// the book list and winning the boss fights.
class SolverRules {
  public:
    struct Move {
        SolverState next;
        std::string text;
        std::vector<int> items;  // what the move (and what followed it) used
        std::vector<int> padlocks;
    };
    struct Used {
        std::vector<int> items;
        std::vector<int> padlocks;
    };

    explicit SolverRules(const SolverModel& model);

    // `steps` gets the moves taken on the way without a choice (see Settle).
    SolverState Initial(std::string* steps = nullptr, Used* used = nullptr) const;
    SolverState Empty() const;
    std::vector<Move> Moves(const SolverState& s) const;
    bool IsEnding(const SolverState& s) const;
    bool EndGame(const SolverState& s) const { return s.booksOpen >= m_.books.size(); }
    bool WorldOpen(const SolverState& s, int world) const;

  private:
    // Takes every move that cannot lose anything, until none is left: plates, fights, padlocks
    // that hand the item back unchanged, and items that fit one padlock only. Appends their
    // texts to `text`.
    void Settle(SolverState& s, std::string& text, Used& used) const;
    // The move put item into padlock; false when not possible.
    bool Put(const SolverState& s, const std::vector<bool>& reach, int padlock, int item,
             SolverState& next) const;
    // Areas reachable from the arrival point of every open world.
    const std::vector<bool>& Reachable(const SolverState& s) const;
    void Normalise(SolverState& s) const;
    void Open(SolverState& s, int padlock) const;
    void Apply(SolverState& s, const SolverModel::Effects& e) const;
    void WinBoss(SolverState& s, int boss) const;
    bool Accepts(const SolverState& s, int padlock, int item) const;
    bool ItemReachable(const SolverState& s, const std::vector<bool>& reach, int item,
                       int world) const;
    int Slots(const SolverState& s) const;

    const SolverModel& m_;
    // What is reached depends only on the obstacles, the ropes and the open books: few
    // combinations, asked for again and again.
    mutable std::unordered_map<std::string, std::vector<bool>> reachCache_;
    std::vector<bool> ComputeReachable(const SolverState& s) const;
    std::vector<int> onlyPadlock_;
    std::vector<int> namedBy_;
    std::vector<std::vector<int>> takers_;  // per padlock: the items it takes in some state
    std::vector<bool> flagsMatter_;  // per item: some padlock tells its lit or filled states apart
    std::vector<std::uint8_t> accepts_;  // [item][padlock] bit per flag combination
    bool Takes(int padlock, int item, std::uint8_t flags) const {
        return (accepts_[static_cast<size_t>(item) * m_.padlocks.size() +
                         static_cast<size_t>(padlock)] >>
                flags) &
               1u;
    }  // per item: the one padlock that takes it, or kNone
};

}  // namespace game
