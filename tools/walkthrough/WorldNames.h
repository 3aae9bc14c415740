#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/WORLD.h"

namespace walkthrough {

// A world by its saved name ("Dinossauro") or its English one ("Jurassic").
std::optional<game::WORLD> ParseWorld(std::string_view name);
std::string WorldName(game::WORLD w);

}  // namespace walkthrough
