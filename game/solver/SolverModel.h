#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class CadeadoClass;
class ChaveClass;

// The content reduced to what decides whether the game can be finished: the items, padlocks,
// keys, obstacles and worlds of a loaded scene, each with the walkable area it lies in. Areas
// are numbered across all worlds; what opening a padlock does is listed per padlock.
struct SolverModel {
    static constexpr int kNone = -1;

    // What an opening does (a padlock's, a group's or a completed rising mask's).
    struct Effects {
        std::vector<int> blockers;  // obstacles taken away
        std::vector<int> items;     // items released
        std::vector<int> keys;      // keys shown
        std::vector<int> padlocks;  // padlocks made usable
        std::vector<int> links;     // climbing ropes shown
        std::vector<int> opens;     // padlocks opened by the NPC this one sends
    };
    struct Item {
        std::string name;
        engine::SceneObject* object = nullptr;
        ChaveClass* chave = nullptr;
        int world = 0;
        int area = kNone;
        bool hiddenAtStart = false;
        bool sendable = true;  // can go through the book list
    };
    struct Padlock {
        std::string name;
        CadeadoClass* cadeado = nullptr;
        int world = 0;
        int area = kNone;
        bool usableAtStart = true;
        bool pressed = false;     // the character's weight opens it
        bool lunessa = false;     // the second character's gap
        bool perfect = false;     // takes one object, for good
        bool hidesItem = false;   // the object vanishes into it
        bool keepsItem = false;   // an item accepted by its attributes lies in it
        bool blockAgain = false;  // taking the item out locks it again
        bool forNpc = false;
        bool opensOwnBlock = true;
        bool sources = false;  // lights or fills the item (applyFire / applyWater)
        int block = kNone;     // its first child, as an obstacle
        int group = kNone;     // a group that opens only with every member holding
        Effects effects;
    };
    struct Group {
        std::string name;
        std::vector<int> members;
        Effects effects;
    };
    struct Key {
        std::string name;
        int world = 0;
        int area = kNone;
        bool hiddenAtStart = false;
    };
    struct Blocker {
        std::string name;
        int world = 0;
        // The areas that meet once it is gone.
        std::vector<std::pair<int, int>> joins;
    };
    // A one-way or two-way way between areas the grid does not join (a climb, a jump).
    struct Link {
        std::string name;
        int from = kNone;
        int to = kNone;
        bool hiddenAtStart = false;
        bool needsLunessa = false;
    };
    struct Boss {
        std::string name;
        int world = 0;
        int area = kNone;
        bool unlocksLunessa = false;
        std::vector<int> keys;  // hidden keys of its world nothing else shows
    };
    struct Book {
        std::string name;
        int index = 0;  // place on the shelf; they open from the highest down
        int keys = 0;
        int world = kNone;
    };
    struct World {
        std::string name;
        int respawnArea = kNone;
        bool takesItems = false;  // has teleporter slots
        int firstArea = 0;
        int areaCount = 0;
    };

    std::vector<World> worlds;
    std::vector<Item> items;
    std::vector<Padlock> padlocks;
    std::vector<Group> groups;
    std::vector<Key> keys;
    std::vector<Blocker> blockers;
    std::vector<Link> links;
    std::vector<Boss> bosses;
    std::vector<Book> books;  // by shelf place, highest first
    int hub = kNone;          // the world the books are in
    int areaCount = 0;
    int medallions = 3;

    // Every part with its area, for `orvik solve --verbose`.
    std::string Describe() const;
};

}  // namespace game
