/*
 * Turns the words of a condition into a Condition, writes it back as text and tests it against the
 * running game. One table of kinds gives Parse its spelling and word counts and gives Text the
 * word to print, while Holds has a case for each kind. Parse refuses unknown world names, and
 * Holds relies on that. A test that fails puts its reason in `why` when the caller passed one.
 */
#include "tools/walkthrough/Condition.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tools/walkthrough/LiveGame.h"
#include "tools/walkthrough/WorldNames.h"

namespace walkthrough {

namespace {

struct KindName {
    Condition::Kind kind;
    const char* word;
    int min, max;  // words after the kind
};
// A new kind needs a row here, a larger array size, a case in Holds and its word in the error text
// of Parse.
constexpr std::array<KindName, 9> kKinds = {{{Condition::Kind::Stored, "stored", 1, 2},
                                             {Condition::Kind::Active, "active", 1, 1},
                                             {Condition::Kind::Inactive, "inactive", 1, 1},
                                             {Condition::Kind::World, "world", 1, 1},
                                             {Condition::Kind::Collected, "collected", 1, 1},
                                             {Condition::Kind::Holds, "holds", 1, 2},
                                             {Condition::Kind::Carrying, "carrying", 0, 1},
                                             {Condition::Kind::Playable, "playable", 0, 0},
                                             {Condition::Kind::Walkable, "walkable", 0, 0}}};

// Returns false so that a failed test can give its reason and its result in one return statement;
// a null `why` drops the text.
bool Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::optional<Condition> Condition::Parse(const std::vector<std::string>& words,
                                          std::string& error) {
    if (words.empty()) {
        error = "a condition is missing";
        return std::nullopt;
    }
    for (const auto& k : kKinds) {
        if (words[0] != k.word) continue;
        // The kind itself is not counted: `holds PADLOCK ITEM` gives n = 2, within 1 to 2, while
        // `playable now` gives 1 where 0 is the most.
        const int n = static_cast<int>(words.size()) - 1;
        if (n < k.min || n > k.max) {
            error = "wrong number of words for '" + words[0] + "'";
            return std::nullopt;
        }
        Condition c;
        c.kind = k.kind;
        if (n >= 1) c.subject = words[1];
        if (n >= 2) c.value = words[2];
        // Checked while parsing, so a misspelt world is reported as bad words and not as a
        // condition that never comes true.
        if (c.kind == Kind::World && !ParseWorld(c.subject)) {
            error = "no world named " + c.subject;
            return std::nullopt;
        }
        return c;
    }
    error = "unknown condition '" + words[0] +
            "' (stored, active, inactive, world, collected, holds, carrying, playable, walkable)";
    return std::nullopt;
}

// Joins the kind and the words that are not empty with single spaces, in the order Parse reads
// them.
std::string Condition::Text() const {
    std::string out;
    for (const auto& k : kKinds)
        if (k.kind == kind) out = k.word;
    if (!subject.empty()) out += " " + subject;
    if (!value.empty()) out += " " + value;
    return out;
}

bool Condition::Holds(engine::testing::TestHarness& h, std::string* why) const {
    game::GameMaster* gm = live::Master();
    if (!gm) return Say(why, "there is no game master");
    std::string error;
    switch (kind) {
        case Kind::Stored: {
            bool found = false;
            const std::string v = live::StoredText(h, subject, found);
            if (!found) return Say(why, "the store has no " + subject);
            // The comparison is between texts, so a stored `1` does not match `01`. Without a
            // value, it is enough that the key exists.
            if (!value.empty() && v != value)
                return Say(why, "the store holds " + subject + " = " + v);
            return true;
        }
        case Kind::Active:
        case Kind::Inactive: {
            engine::SceneObject* o = live::Find(h, subject, error);
            if (!o) return Say(why, error);
            // One test serves both kinds: for `inactive` the right side is false, so an active
            // object gives true != false and fails. A missing object has already failed above, so
            // `inactive` does not hold for it either.
            if (o->activeInHierarchy() != (kind == Kind::Active))
                return Say(why, subject + (o->activeInHierarchy() ? " is active" : " is inactive"));
            return true;
        }
        case Kind::World:
            // Dereferenced without a test because Parse lets no unknown world through; a World
            // condition built by hand must name a known world too.
            if (gm->worldNow != *ParseWorld(subject))
                return Say(why, "the current world is " + WorldName(gm->worldNow));
            return true;
        case Kind::Collected:
            // Empty entries in the list are skipped, and the name must match exactly.
            for (const auto& k : gm->chavesColetadas)
                if (k && k->name() == subject) return true;
            return Say(why, subject + " is not in the backpack");
        case Kind::Holds: {
            engine::SceneObject* o = live::Find(h, subject, error);
            if (!o) return Say(why, error);
            auto* padlock = o->GetComponent<game::CadeadoClass>();
            if (!padlock) return Say(why, subject + " is not a padlock");
            if (!padlock->placedObject) return Say(why, subject + " holds nothing");
            // Without an item word, whatever the padlock holds will do.
            if (!value.empty() && padlock->placedObject->name() != value)
                return Say(why, subject + " holds " + padlock->placedObject->name());
            return true;
        }
        case Kind::Carrying: {
            game::MoveObjectsUI* picture =
                gm->evntClick ? gm->evntClick->currentObjectUI.get() : nullptr;
            if (!picture) return Say(why, "nothing is carried");
            // A bare `carrying` accepts any picture. With an item named, the picture must also
            // have a clicked object of exactly that name.
            if (!subject.empty() && (!picture->clickedGO || picture->clickedGO->name() != subject))
                return Say(why, "another item is carried");
            return true;
        }
        case Kind::Playable:
            if (gm->status != game::gameStatus::Resume) return Say(why, "the game is paused");
            // A pending world change counts as fading even when `isFading` is not set; with no
            // camera fade object there is nothing to wait for.
            if (gm->cameraFade && (gm->cameraFade->isFading || gm->cameraFade->changeWorld))
                return Say(why, "the screen is fading");
            return true;
        case Kind::Walkable: {
            // A missing player gives a null mover, which fails below like a mover without
            // `onlyOnDoubleClick`. Fading is not looked at here, so a step that needs the fade to
            // be over has to wait for `playable`.
            auto* mover = gm->targetPlayer
                              ? gm->targetPlayer->GetComponent<game::TargetMover_Touch>()
                              : nullptr;
            if (gm->status != game::gameStatus::Resume) return Say(why, "the game is paused");
            if (!mover || !mover->onlyOnDoubleClick) return Say(why, "a tap does not walk Orvik");
            return true;
        }
    }
    // Reached only when `kind` holds none of the listed values.
    return false;
}

}  // namespace walkthrough
