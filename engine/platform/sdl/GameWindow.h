#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/sdl/WindowOptions.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// Entry points for the game program.
//
// Runs the engine in a window at a fixed 1/60 s step until the window is closed or the game
// quits (or options.maxFrames have run), then shuts the engine down. Sound plays through
// SDL_mixer meanwhile (options.sound) unless a sound output is already installed. Returns the
// exit code; 1 when no window could be opened (the reason goes to stderr).
int RunWindowed(Engine& engine, const WindowOptions& options);

// Sets the screen to w x h, runs `seconds` of game time on the fixed clock headless, draws the
// last frame with the software renderer (no display needed) and writes it as a PNG.
bool TakeScreenshot(Engine& engine, const std::filesystem::path& png, int width, int height,
                    float seconds, std::string& error,
                    const std::string& fontPath = TextRenderer::kDefaultFont);

// Draws the engine's current scene as it stands into a PNG of w x h pixels.
bool RenderToPng(Engine& engine, const std::filesystem::path& png, int width, int height,
                 std::string& error, const std::string& fontPath = TextRenderer::kDefaultFont);

}  // namespace engine::sdl
