#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
namespace testing {
class TestHarness;
}
}  // namespace engine

namespace game {
class GameMaster;
}

namespace walkthrough {

// Looks at the running game the way a player's eyes would: where things are on the screen.
namespace live {

game::GameMaster* Master();

// "/A/B" is a full path; a bare name must be unique under the current world's root, else
// unique in the whole scene; "Name/Child/..." is a path below such a name. Null with the
// reason in `error`.
engine::SceneObject* Find(engine::testing::TestHarness& h, std::string_view name,
                          std::string& error);

// Screen pixels (origin bottom left) of a world point, through the game's camera.
engine::Vector2 Screen(engine::Vector3 world);
// The middle of an interface object's rectangle, in screen pixels; false without one.
bool UiCenter(const engine::SceneObject& obj, engine::Vector2& out);
bool OnScreen(engine::Vector2 p, float margin);

// A stored value as text ("1", "0.5", "name").
std::string StoredText(engine::testing::TestHarness& h, std::string_view key, bool& found);

}  // namespace live

}  // namespace walkthrough
