#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One abstract state of a game in progress. Item places: an area, or one of the codes below.
struct SolverState {
    static constexpr std::int16_t kHidden = -1;  // not released yet
    static constexpr std::int16_t kAtHand = -2;  // reachable, and can go to every open world
    static constexpr std::int16_t kGone = -3;    // swallowed by a padlock
    // Below this: lies in padlock (kInPadlock - code).
    static constexpr std::int16_t kInPadlock = -10;
    // Item flags.
    static constexpr std::uint8_t kFire = 1, kWater = 2, kPassive = 4;
    // Key states.
    static constexpr std::uint8_t kKeyHidden = 0, kKeyShown = 1, kKeyTaken = 2;

    std::vector<std::int16_t> itemPlace;
    std::vector<std::uint8_t> itemFlags;
    std::vector<std::uint8_t> padlockOpen;    // 0 shut, 1 open
    std::vector<std::uint8_t> padlockUsable;  // 0 waits for another padlock
    std::vector<std::uint8_t> blockerGone;
    std::vector<std::uint8_t> keyState;
    std::vector<std::uint8_t> linkShown;
    std::vector<std::uint8_t> bossWon;
    std::uint8_t booksOpen = 0;  // how many of the shelf, from the first
    std::uint8_t backpack = 0;   // keys (or, in the end game, medallions) in it
    std::uint8_t lunessa = 0;

    // A compact key for the visited set.
    std::string Encode() const {
        std::string s;
        s.reserve(itemPlace.size() * 3 + padlockOpen.size() * 2 + blockerGone.size() +
                  keyState.size() + linkShown.size() + bossWon.size() + 3);
        for (auto p : itemPlace) {
            s.push_back(static_cast<char>(p & 0xFF));
            s.push_back(static_cast<char>((p >> 8) & 0xFF));
        }
        auto add = [&](const std::vector<std::uint8_t>& v) {
            for (auto b : v) s.push_back(static_cast<char>(b));
        };
        add(itemFlags);
        add(padlockOpen);
        add(padlockUsable);
        add(blockerGone);
        add(keyState);
        add(linkShown);
        add(bossWon);
        s.push_back(static_cast<char>(booksOpen));
        s.push_back(static_cast<char>(backpack));
        s.push_back(static_cast<char>(lunessa));
        return s;
    }
    // The inverse of Encode, for a state whose vectors already have their sizes.
    void Decode(const std::string& s) {
        size_t at = 0;
        for (auto& p : itemPlace) {
            const auto lo = static_cast<std::uint8_t>(s[at++]);
            const auto hi = static_cast<std::uint8_t>(s[at++]);
            p = static_cast<std::int16_t>(lo | (hi << 8));
        }
        auto read = [&](std::vector<std::uint8_t>& v) {
            for (auto& b : v) b = static_cast<std::uint8_t>(s[at++]);
        };
        read(itemFlags);
        read(padlockOpen);
        read(padlockUsable);
        read(blockerGone);
        read(keyState);
        read(linkShown);
        read(bossWon);
        booksOpen = static_cast<std::uint8_t>(s[at++]);
        backpack = static_cast<std::uint8_t>(s[at++]);
        lunessa = static_cast<std::uint8_t>(s[at++]);
    }
};

}  // namespace game
