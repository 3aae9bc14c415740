#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

namespace engine::sdl {

// Texts as white textures (tinted when drawn), through SDL_ttf with one font file opened at
// each pixel size in use. Textures of texts not drawn for a while are dropped.
class TextRenderer {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    TextRenderer(SDL_Renderer* renderer, std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool fontUsable();
    const std::string& fontPath() const { return fontPath_; }

    // The text wrapped to `wrapWidth` pixels (0: no wrap), lines aligned by `align`
    // (0 left, 1 centre, 2 right); nullptr for an empty text or an unusable font.
    SDL_Texture* Get(const std::string& text, int pixels, bool bold, bool italic, int wrapWidth,
                     int align, int& w, int& h);

    void EndFrame(uint64_t keepFrames = 120);

  private:
    TTF_Font* font(int pixels);
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int, int>;

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    bool reported_ = false;
    uint64_t frame_ = 0;
};

}  // namespace engine::sdl
