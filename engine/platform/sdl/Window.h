#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/sdl/WindowOptions.h"
#include "engine/render/DrawList.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Scene;
}

namespace engine::sdl {

class InputTranslator;
class Painter;
class TextRenderer;
class TextureCache;

// A resizable game window (or full screen) that feeds the input model and draws scenes.
class Window {
  public:
    static constexpr int kMinimumWidth = 320;
    static constexpr int kMinimumHeight = 240;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window the player can see can be opened here. SDL falls back to its invisible
    // "offscreen" or "dummy" drivers when no display is reachable; those count only when
    // SDL_VIDEODRIVER asks for them. `why`, when given, gets the reason when there is none.
    static bool DisplayAvailable(std::string* why = nullptr);
    // The rule above: `driver` is SDL's current video driver, `requested` SDL_VIDEODRIVER
    // (a comma-separated list, or null).
    static bool DriverShowsWindows(std::string_view driver, const char* requested);

    bool Open(const WindowOptions& options, std::string& error);
    bool isOpen() const { return window_ != nullptr; }
    void Close();

    // Handles pending events (input, resizes, the window hidden or shown, F3 for the developer
    // overlay); false once the window
    // was asked to close (its close button, or the system ending the program).
    bool PumpEvents();
    // Minimised, hidden or sent to the background by the system, since the last PumpEvents.
    bool inBackground() const { return background_; }
    // The window lost the keyboard focus since the last call (the player went elsewhere).
    bool TakeFocusLost() { return std::exchange(focusLost_, false); }
    // Draws the scene's frame into the back buffer.
    void Draw(Scene& scene);
    void Present();

    // Drawable size in pixels (also the application's screen size).
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Window* native() const { return window_; }

  private:
    void refreshSize();
    // Applies the window events that change whether the game is in the background; false when
    // `e` is not one of them.
    bool HandleBackgroundEvent(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<InputTranslator> input_;
    DrawList list_;
    int width_ = 0;
    int height_ = 0;
    bool background_ = false;
    bool focusLost_ = false;
};

}  // namespace engine::sdl
