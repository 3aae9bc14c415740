/*
 * Owns the SDL window and renderer, feeds SDL events to the input translator and draws scenes.
 * Open builds the renderer first, then the texture cache, the text renderer and the painter that
 * uses both; Close takes them down in the reverse direction. Each frame, PumpEvents must run
 * first, because it refreshes the drawable size, the background flag and the focus flag that the
 * rest of the frame reads. Draw then fills the back buffer through the reused draw list, and
 * Present puts it on screen.
 */
#include "engine/platform/sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/app/DebugOverlay.h"
#include "engine/app/FrameDrawBuilder.h"
#include "engine/base/Application.h"
#include "engine/platform/sdl/InputTranslator.h"
#include "engine/platform/sdl/NativeLibraryLogs.h"
#include "engine/platform/sdl/Painter.h"
#include "engine/platform/sdl/TextRenderer.h"
#include "engine/platform/sdl/TextureCache.h"

namespace engine::sdl {

Window::Window() = default;

Window::~Window() { Close(); }

// Any driver other than the two invisible ones passes at once. An invisible one must match a whole
// entry of the list: with "x11,dummy" the first pass compares "x11", drops four characters, and
// the second compares "dummy" and succeeds.
bool Window::DriverShowsWindows(std::string_view driver, const char* requested) {
    if (driver.empty()) return false;
    if (driver != "offscreen" && driver != "dummy") return true;
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // On the last entry comma is npos, and substr then takes all that remains, so a list
        // without commas works too.
        if (list.substr(0, comma) == driver) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

bool Window::DisplayAvailable(std::string* why) {
    RouteNativeLibraryLogs();
    // The probe starts video only if nobody has yet, and stops only what it started, so calling it
    // while a window is open leaves that window alone.
    const bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasInit && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = std::string("no video driver started (") + SDL_GetError() + ")";
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    // SDL reports an error here as a negative count, which the comparison also treats as no
    // display.
    bool ok = SDL_GetNumVideoDisplays() > 0;
    if (!ok) {
        if (why) *why = "the video driver \"" + driver + "\" reports no display";
    } else if (!DriverShowsWindows(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
        ok = false;
        if (why) *why = "only SDL's invisible \"" + driver + "\" video driver started";
    }
    if (!wasInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

bool Window::Open(const WindowOptions& o, std::string& error) {
    // Opening again replaces the current window, so a second call does not leak the first window
    // or its renderer.
    Close();
    RouteNativeLibraryLogs();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for the window: ") + SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit()) TTF_Init();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, flags);
    if (!window_) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        // Close stops the subsystems only when a window exists, so this path has to stop them
        // itself. Later failures can simply call Close.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // Without an accelerated renderer the game still runs, drawn by the processor.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Below this the interface cannot be used at all; any shape above it keeps the game's
    // aspect rules (the camera follow and the canvas scaler correct for it every frame).
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    // The painter takes references to both objects made here, so they must exist before it and
    // outlive it.
    textures_ = std::make_unique<TextureCache>(renderer_);
    texts_ = std::make_unique<TextRenderer>(renderer_, o.fontPath, o.fallbackFonts);
    texts_->fontUsable();  // reports a missing font at once
    painter_ = std::make_unique<Painter>(renderer_, *textures_, *texts_);
    input_ = std::make_unique<InputTranslator>();
    input_->OpenSensors();
    // On a high-density display the drawable can have more pixels than the requested width and
    // height, so the real size is asked from the renderer.
    refreshSize();
    return true;
}

// Can be called repeatedly, also after a partly failed Open. The painter goes before the caches it
// refers to, and those go before the renderer, since destroying an SDL renderer also frees its
// textures. The window goes last.
void Window::Close() {
    painter_.reset();
    texts_.reset();
    textures_.reset();
    input_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    window_ = nullptr;
}

void Window::refreshSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A failed query or an empty drawable leaves the last good size in place, so nothing
    // downstream sees a zero width or height.
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
        Application::setScreenSize(w, h);
    }
}

bool Window::HandleBackgroundEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            background_ = true;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    background_ = true;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    background_ = false;
                    return true;
                // Losing the focus alone does not put the game in the background: a visible window
                // behind another one keeps running. The flag stays set until TakeFocusLost
                // collects it.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost_ = true;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

bool Window::PumpEvents() {
    if (!window_) return false;
    bool open = true;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Factors from window units to drawable pixels: a window 1280 units wide with a 2560 pixel
    // drawable gives 2. The max guards against dividing by zero.
    float sx = static_cast<float>(width_) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(height_) / static_cast<float>(std::max(wh, 1));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit request does not end the loop; the remaining events are still handled and false
        // is returned afterwards.
        if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) open = false;
        // The result is ignored on purpose of order: the same event still goes on to the checks
        // below and to the input translator.
        HandleBackgroundEvent(e);
        // Key repeats are skipped, or holding F3 would flip the overlay on and off.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && e.key.repeat == 0)
            DebugOverlay::Toggle();
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            // The size and factors are renewed before this event is passed on, so input later in
            // the same queue is scaled for the new size.
            refreshSize();
            SDL_GetWindowSize(window_, &ww, &wh);
            sx = static_cast<float>(width_) / static_cast<float>(std::max(ww, 1));
            sy = static_cast<float>(height_) / static_cast<float>(std::max(wh, 1));
        }
        input_->Handle(e, width_, height_, sx, sy);
    }
    input_->Poll();
    return open;
}

void Window::Draw(Scene& scene) {
    if (!renderer_) return;
    FrameDrawBuilder::Build(scene, list_);
    painter_->Draw(list_, width_, height_);
}

void Window::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine::sdl
