#include "engine/platform/sdl/GameWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Application.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/Window.h"

namespace engine::sdl {

namespace {
constexpr float kStep = 1.0f / 60.0f;

std::vector<std::string> ContentFonts(Engine& engine) {
    return TextRenderer::FontsIn(engine.resources().root() / TextRenderer::kFallbackFolder);
}
}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& given) {
    WindowOptions options = given;
    if (options.fallbackFonts.empty()) options.fallbackFonts = ContentFonts(engine);
    Window window;
    std::string error;
    if (!window.Open(options, error)) {
        std::fprintf(stderr, "orvik: %s\n", error.c_str());
        return 1;
    }
    bool ownSound = false;
    if (options.sound && !AudioOutput::backend()) {
        if (auto audio = SdlAudio::Open()) {
            AudioOutput::Install(std::move(audio));
            ownSound = true;
        }
    }
    engine.renderHook = [&] { window.Draw(engine.scene()); };
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = static_cast<Uint64>(static_cast<double>(frequency) * kStep);
    Uint64 next = SDL_GetPerformanceCounter();
    int frames = 0;
    while (window.PumpEvents() && !Application::quitRequested()) {
        if (window.TakeFocusLost()) engine.prefs().Save();
        engine.SetInBackground(window.inBackground());
        if (engine.inBackground()) {
            // Nothing moves and nothing is drawn until the window is back.
            SDL_Delay(50);
            next = SDL_GetPerformanceCounter();
            continue;
        }
        engine.Step(kStep);
        window.Present();
        ++frames;
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        // Keep to 60 frames a second even where the display does not wait for vsync.
        next += frameTicks;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else if (now - next > frameTicks * 10)
            next = now;  // far behind (a stall): start afresh
    }
    engine.renderHook = nullptr;
    engine.Shutdown();
    if (ownSound) AudioOutput::Uninstall();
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
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
    for (int i = 0; i < frames - 1 && !Application::quitRequested(); ++i) engine.Step(kStep);
    // The last frame is drawn where the window would draw it: after LateUpdate, before the
    // end-of-frame routines.
    engine.renderHook = [&] { out.Render(engine.scene()); };
    engine.Step(kStep);
    engine.renderHook = nullptr;
    return out.SavePng(png, error);
}

}  // namespace engine::sdl
