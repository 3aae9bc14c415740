#pragma once

#include <string>
#include <vector>

#include "engine/platform/sdl/TextRenderer.h"

namespace engine::sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Orvik";
    std::string fontPath = TextRenderer::kDefaultFont;
    // Fonts for the scripts the main font lacks (empty: those in the content root's fonts/).
    std::vector<std::string> fallbackFonts;
    bool vsync = true;
    // Stop after this many frames (0: until the window is closed or the game quits).
    int maxFrames = 0;
    // Play sound through SDL_mixer while the window runs.
    bool sound = true;
};

}  // namespace engine::sdl
