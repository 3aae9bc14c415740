#pragma once

#include <string>

namespace engine {
class Engine;
}  // namespace engine

// Puts the running game in the named room for a screenshot: its world is shown (whatever books
// are open) and Orvik stands below the room's centre, where the floors lie.
// False, with `error`, when no world holds a room of that name.
bool ShowRoom(engine::Engine& engine, const std::string& room, std::string& error);
