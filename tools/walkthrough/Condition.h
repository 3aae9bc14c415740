#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::testing {
class TestHarness;
}

namespace walkthrough {

// Something about the live game that a step waits for and a milestone asserts, written as
// words: "stored KEY [VALUE]", "active OBJ", "inactive OBJ", "world WORLD", "collected KEY",
// "holds PADLOCK [ITEM]", "carrying [ITEM]", "playable" (running, no fade), "walkable"
// (a tap on the ground walks Orvik).
struct Condition {
    enum class Kind {
        Stored,
        Active,
        Inactive,
        World,
        Collected,
        Holds,
        Carrying,
        Playable,
        Walkable
    };
    Kind kind = Kind::Playable;
    std::string subject;  // key, object, world, padlock or item; may be empty
    std::string value;    // the stored value or the held item; empty: any

    // Empty `error` on success; else what is wrong with the words.
    static std::optional<Condition> Parse(const std::vector<std::string>& words,
                                          std::string& error);
    std::string Text() const;

    // Whether it holds now. Objects that do not exist make it false, with the reason in
    // `why` (so a milestone that fails can name it).
    bool Holds(engine::testing::TestHarness& h, std::string* why = nullptr) const;
};

}  // namespace walkthrough
