#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

namespace engine::sdl {

// Texts as white textures (tinted when drawn), through SDL_ttf with each font file opened at
// each pixel size in use. A text the main font lacks glyphs for is drawn whole in the first
// fallback font that has them all (scripts the main font has no glyphs for: Hangul, kana, Han,
// Thai), so lines wrap and shape in one font. Textures of texts not drawn for a while are
// dropped.
class TextRenderer {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The folder of the content root that holds the fallback fonts.
    static constexpr const char* kFallbackFolder = "fonts";

    TextRenderer(SDL_Renderer* renderer, std::string fontPath,
                 std::vector<std::string> fallbackFonts = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The .ttf and .otf files of a folder, by name (none for a missing folder).
    static std::vector<std::string> FontsIn(const std::filesystem::path& folder);

    bool fontUsable();
    const std::string& fontPath() const { return fontPath_; }
    const std::vector<std::string>& fallbackFonts() const { return fallbacks_; }

    // The text wrapped to `wrapWidth` pixels (0: no wrap), lines aligned by `align`
    // (0 left, 1 centre, 2 right); nullptr for an empty text or an unusable font.
    SDL_Texture* Get(const std::string& text, int pixels, bool bold, bool italic, int wrapWidth,
                     int align, int& w, int& h);

    // The file a text is drawn with, and the characters of the text that font has no glyph
    // for (drawn as boxes). Line breaks and other control characters need none.
    std::pair<std::string, std::u32string> FontFor(const std::string& text);

    void EndFrame(uint64_t keepFrames = 120);

  private:
    // Font 0 is the main font, then the fallbacks in order.
    TTF_Font* font(size_t index, int pixels);
    size_t ChooseFont(const std::u32string& codes, std::u32string& missing);
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int, int>;

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::vector<std::string> fallbacks_;
    std::map<std::pair<size_t, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::vector<bool> reported_;
    uint64_t frame_ = 0;
};

}  // namespace engine::sdl
