#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/sdl/WindowOptions.h"

namespace engine {
class Engine;
}

namespace engine::web {

// Runs the game from the browser's frame callback: the page must never block, so the frame
// loop is the browser's. The saved game is copied in from the browser's storage first; then
// each callback runs the fixed steps the page's clock asks for, and copies the store back out
// after every frame that wrote it.
class BrowserGame {
  public:
    using MakeEngine = std::function<std::unique_ptr<Engine>()>;

    // Returns at once; the game runs from the browser's callbacks from here on. `makeEngine`
    // is called once the storage at `storeFolder` is loaded; a null engine ends the run.
    static void Start(const std::filesystem::path& storeFolder, MakeEngine makeEngine,
                      sdl::WindowOptions options);
};

}  // namespace engine::web
