#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/TextRenderer.h"
#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Scene;
}

namespace engine::sdl {

class Painter;
class TextureCache;

// 8-bit RGBA pixels, row 0 at the top (as in a PNG file).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Colour at (x, y), y counted from the top.
    void at(int x, int y, uint8_t out[4]) const;
    static bool LoadPng(const std::filesystem::path& file, PixelImage& out, std::string& error);
};

// Draws frames into a memory surface with SDL's software renderer: no display needed.
class OffscreenRenderer {
  public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool Open(int width, int height, std::string& error,
              const std::string& fontPath = TextRenderer::kDefaultFont,
              const std::vector<std::string>& fallbackFonts = {});
    // Draws the scene's frame (the application's screen size must be this size).
    void Render(Scene& scene);
    void Render(const DrawList& list);
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    // Many times faster to write than a PNG, for series of pictures a person looks through.
    bool SaveJpg(const std::filesystem::path& file, int quality, std::string& error) const;
    PixelImage pixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<Painter> painter_;
    DrawList list_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::sdl
