/*
 * Ties an engine to a window and, if wanted, a sound backend, and advances them one frame per
 * call. Open must succeed before StepFrame does anything but report Over.
 */
#include "engine/platform/sdl/WindowedGame.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Application.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/TextRenderer.h"

namespace engine::sdl {

WindowedGame::WindowedGame(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)) {
    // The content's own fonts cover the scripts the main font lacks.
    if (options_.fallbackFonts.empty())
        options_.fallbackFonts =
            TextRenderer::FontsIn(engine_.resources().root() / TextRenderer::kFallbackFolder);
}

WindowedGame::~WindowedGame() { Close(); }

bool WindowedGame::Open(std::string& error) {
    if (!window_.Open(options_, error)) return false;
    // A backend that is already installed is kept and not marked as owned, so Close will not
    // remove it. Failing to open sound does not fail Open.
    if (options_.sound && !AudioOutput::backend()) {
        if (auto audio = SdlAudio::Open()) {
            AudioOutput::Install(std::move(audio));
            ownSound_ = true;
        }
    }
    engine_.renderHook = [this] { window_.Draw(engine_.scene()); };
    open_ = true;
    return true;
}

WindowedGame::Frame WindowedGame::StepFrame() {
    // Events are pumped even while the game is idle; otherwise the event that brings the window
    // back would never be seen.
    if (!open_ || !window_.PumpEvents() || Application::quitRequested()) return Frame::Over;
    // This comes before the background check, so a window that is minimised as it loses the focus
    // still saves.
    if (window_.TakeFocusLost()) engine_.prefs().Save();
    engine_.SetInBackground(window_.inBackground());
    // Nothing moves and nothing is drawn until the window is back.
    if (engine_.inBackground()) return Frame::Idle;
    engine_.Step(kStep);
    window_.Present();
    ++frames_;
    // Only stepped frames count. With a limit of 1 the first step is shown and already returns
    // Over.
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) return Frame::Over;
    return Frame::Stepped;
}

void WindowedGame::Close() {
    if (!open_) return;
    open_ = false;
    // The hook captures this object, so it is cleared before the engine shuts down and cannot
    // outlive the window.
    engine_.renderHook = nullptr;
    engine_.Shutdown();
    if (ownSound_) AudioOutput::Uninstall();
    ownSound_ = false;
    window_.Close();
}

}  // namespace engine::sdl
