/*
 * Renders frames into a surface in memory and gets them out as PNG, JPEG or raw pixels. Open
 * builds a chain in which each part needs the one before: surface, software renderer, texture and
 * text caches, then the painter. Render turns a scene into a draw list and paints it, and the save
 * and read functions take whatever the surface holds at that moment. PixelImage is the plain pixel
 * copy, which can also be loaded from a file.
 */
#include "engine/platform/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/app/FrameDrawBuilder.h"
#include "engine/platform/sdl/Painter.h"
#include "engine/platform/sdl/TextureCache.h"

namespace engine::sdl {

// Pixels are packed four bytes each with no row padding: in an image 10 wide, (3, 2) starts at
// byte (2 * 10 + 3) * 4 = 92. The caller must keep x and y inside the image, as nothing is checked
// here.
void PixelImage::at(int x, int y, uint8_t out[4]) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    std::memcpy(out, &rgba[i], 4);
}

bool PixelImage::LoadPng(const std::filesystem::path& file, PixelImage& out, std::string& error) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        error = file.string() + ": " + IMG_GetError();
        return false;
    }
    // Whatever the file's own format, this gives four bytes per pixel, in the order R, G, B, A in
    // memory on little-endian machines. `out` is written only after this has succeeded, so a
    // failed load leaves it as it was.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!c) {
        error = file.string() + ": " + SDL_GetError();
        return false;
    }
    out.width = c->w;
    out.height = c->h;
    out.rgba.resize(static_cast<size_t>(c->w) * static_cast<size_t>(c->h) * 4);
    SDL_LockSurface(c);
    // Copied row by row because a surface row (`pitch`) may be longer than width * 4 bytes.
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * static_cast<size_t>(c->w) * 4],
                    static_cast<Uint8*>(c->pixels) + y * c->pitch, static_cast<size_t>(c->w) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() {
    // Goes down in the reverse order of Open: the painter uses both caches, their textures belong
    // to the renderer, and the renderer draws into the surface.
    painter_.reset();
    texts_.reset();
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::Open(int width, int height, std::string& error, const std::string& fontPath,
                             const std::vector<std::string>& fallbackFonts) {
    if (width <= 0 || height <= 0) {
        error = "the picture size must be above 0";
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // SDL_ttf counts its initialisations, so it is started only if it is not running yet.
    if (!TTF_WasInit()) TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface_) {
        error = std::string("no surface: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(renderer_);
    texts_ = std::make_unique<TextRenderer>(renderer_, fontPath, fallbackFonts);
    painter_ = std::make_unique<Painter>(renderer_, *textures_, *texts_);
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenRenderer::Render(Scene& scene) {
    FrameDrawBuilder::Build(scene, list_);
    Render(list_);
}

void OffscreenRenderer::Render(const DrawList& list) {
    // Without a successful Open there is no painter, and the call draws nothing.
    if (!painter_) return;
    painter_->Draw(list, width_, height_);
    // SDL may queue draw calls; presenting carries them out, so the surface holds the finished
    // frame before it is saved or read.
    SDL_RenderPresent(renderer_);
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!surface_) {
        error = "nothing was rendered";
        return false;
    }
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        error = file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool OffscreenRenderer::SaveJpg(const std::filesystem::path& file, int quality,
                                std::string& error) const {
    if (!surface_) {
        error = "nothing was rendered";
        return false;
    }
    // Quality is held to 1..100, so 0 becomes 1 and 150 becomes 100.
    if (IMG_SaveJPG(surface_, file.string().c_str(), std::clamp(quality, 1, 100)) != 0) {
        error = file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

PixelImage OffscreenRenderer::pixels() const {
    PixelImage img;
    // Without a surface the result is an empty image of size 0 x 0.
    if (!surface_) return img;
    img.width = surface_->w;
    img.height = surface_->h;
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    SDL_LockSurface(surface_);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4],
                    static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch,
                    static_cast<size_t>(img.width) * 4);
    SDL_UnlockSurface(surface_);
    return img;
}

}  // namespace engine::sdl
