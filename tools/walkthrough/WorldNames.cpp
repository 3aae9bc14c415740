/*
 * Converts between worlds and their names through one table, so both directions agree on the saved
 * names.
 */
#include "tools/walkthrough/WorldNames.h"

#include <array>
#include <utility>

namespace walkthrough {

namespace {

struct Named {
    game::WORLD world;
    const char* saved;
    const char* english;
};
constexpr std::array<Named, 6> kWorlds = {{{game::WORLD::Medieval, "Medieval", "Medieval"},
                                           {game::WORLD::Dinossauro, "Dinossauro", "Jurassic"},
                                           {game::WORLD::Fantasia, "Fantasia", "Fantasy"},
                                           {game::WORLD::Detetive, "Detetive", "Detective"},
                                           {game::WORLD::Piratas, "Piratas", "Pirates"},
                                           {game::WORLD::Van, "Van", "Van"}}};

}  // namespace

// Matches whole names, case included: "Jurassic" and "Dinossauro" both give Dinossauro, "jurassic"
// gives nothing.
std::optional<game::WORLD> ParseWorld(std::string_view name) {
    for (const auto& w : kWorlds)
        if (name == w.saved || name == w.english) return w.world;
    return std::nullopt;
}

// Gives the saved name, which ParseWorld reads back. A world not in the table comes out as its
// number, which ParseWorld does not accept.
std::string WorldName(game::WORLD w) {
    for (const auto& n : kWorlds)
        if (n.world == w) return n.saved;
    return std::to_string(static_cast<int>(w));
}

}  // namespace walkthrough
