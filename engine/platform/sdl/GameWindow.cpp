/*
 * Runs the engine either in a real window or headless into a picture file. The windowed path steps
 * a WindowedGame until it reports Over and sleeps between frames to hold the rate. The two picture
 * paths share OffscreenRenderer: one draws the scene as it stands, the other first steps the
 * engine through a stretch of game time. Both set the application's screen size before drawing,
 * because the renderer needs it to match the picture.
 */
#include "engine/platform/sdl/GameWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowedGame.h"

namespace engine::sdl {

namespace {
constexpr float kStep = WindowedGame::kStep;

std::vector<std::string> ContentFonts(Engine& engine) {
    return TextRenderer::FontsIn(engine.resources().root() / TextRenderer::kFallbackFolder);
}
}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    WindowedGame game(engine, options);
    std::string error;
    if (!game.Open(error)) {
        std::fprintf(stderr, "orvik: %s\n", error.c_str());
        return 1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = static_cast<Uint64>(static_cast<double>(frequency) * kStep);
    Uint64 next = SDL_GetPerformanceCounter();
    for (;;) {
        const WindowedGame::Frame frame = game.StepFrame();
        if (frame == WindowedGame::Frame::Over) break;
        if (frame == WindowedGame::Frame::Idle) {
            SDL_Delay(50);
            // Idle time must not count as lateness, or the next frames would run without a wait to
            // catch up.
            next = SDL_GetPerformanceCounter();
            continue;
        }
        // Keep to 60 frames a second even where the display does not wait for vsync.
        next += frameTicks;
        // The wait is cut to whole milliseconds, so 16.67 ms sleeps 16. `next` advances by a fixed
        // amount, not from the wake-up time, so the error does not add up.
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else if (now - next > frameTicks * 10)
            next = now;  // far behind (a stall): start afresh
    }
    game.Close();
    return 0;
}

bool RenderToPng(Engine& engine, const std::filesystem::path& png, int width, int height,
                 std::string& error, const std::string& fontPath) {
    OffscreenRenderer out;
    if (!out.Open(width, height, error, fontPath, ContentFonts(engine))) return false;
    int oldW = Application::screenWidth(), oldH = Application::screenHeight();
    Application::setScreenSize(width, height);
    out.Render(engine.scene());
    Application::setScreenSize(oldW, oldH);
    return out.SavePng(png, error);
}

bool TakeScreenshot(Engine& engine, const std::filesystem::path& png, int width, int height,
                    float seconds, std::string& error, const std::string& fontPath) {
    OffscreenRenderer out;
    if (!out.Open(width, height, error, fontPath, ContentFonts(engine))) return false;
    Application::setScreenSize(width, height);
    // 0.5 s gives 30 frames: 29 in the loop and one below with the hook set. Even 0 s runs one
    // frame, so there is something to save.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
    for (int i = 0; i < frames - 1 && !Application::quitRequested(); ++i) engine.Step(kStep);
    // The last frame is drawn where the window would draw it: after LateUpdate, before the
    // end-of-frame routines.
    engine.renderHook = [&] { out.Render(engine.scene()); };
    engine.Step(kStep);
    // The hook refers to the local `out`, so it must not outlive this call.
    engine.renderHook = nullptr;
    return out.SavePng(png, error);
}

}  // namespace engine::sdl
