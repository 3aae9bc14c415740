/*
 * Turns strings into cached white textures. Get looks up the text with its size, style, wrap width
 * and alignment; on a miss it picks a font by glyph coverage, renders a surface, uploads it and
 * stores the result. Open fonts are cached separately by font index and pixel size, and stay open
 * until destruction. EndFrame advances the frame counter that Get stamps on entries, which decides
 * when a texture is dropped, so it has to run once per frame.
 */
#include "engine/platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "engine/base/Log.h"

namespace engine::sdl {

namespace {

// The code points of a UTF-8 text; a broken sequence gives U+FFFD for its first byte.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The leading bits of the first byte give the number of bytes that follow, or -1 for a
        // byte that cannot start a character. For C3 A9, one byte follows: C3 leaves 3, and
        // shifting in the low six bits of A9 gives U+00E9.
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1F)
                     : extra == 2 ? (b & 0x0F)
                                  : (b & 0x07);
        // Checked before the loop so that a sequence cut off by the end of the text is not read
        // past it.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 0x2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips a single byte, so a valid character right after a broken sequence is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Leaves out control characters, so a line break does not count against a font's coverage.
bool NeedsGlyph(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

}  // namespace

// Index 0 of reported_ belongs to the main font and i + 1 to fallback i. Its size comes from the
// member fallbacks_, which is declared earlier and so already filled; the parameter has been moved
// from by then.
TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontPath,
                           std::vector<std::string> fallbackFonts)
    : renderer_(renderer),
      fontPath_(fontPath.empty() ? kDefaultFont : std::move(fontPath)),
      fallbacks_(std::move(fallbackFonts)),
      reported_(fallbacks_.size() + 1, false) {
    if (!TTF_WasInit()) TTF_Init();
}

// The textures belong to the renderer, so this has to run while the renderer still exists.
TextRenderer::~TextRenderer() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// The error code overload makes a missing folder an empty range instead of an exception. Sorting
// matters because directory order is unspecified and the order of fallbacks settles ties in
// ChooseFont. Extensions are compared with case.
std::vector<std::string> TextRenderer::FontsIn(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto ext = entry.path().extension().string();
        if ((ext == ".ttf" || ext == ".otf") && entry.is_regular_file(ec))
            out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The size is clamped before the look-up, so requests for 2 and 4 pixels share one font. A failed
// open is stored as nullptr and not retried at that size, and the error is logged once per font,
// whatever the size.
TTF_Font* TextRenderer::font(size_t index, int pixels) {
    pixels = std::clamp(pixels, 4, 400);
    auto it = fonts_.find({index, pixels});
    if (it != fonts_.end()) return it->second;
    const std::string& path = index == 0 ? fontPath_ : fallbacks_[index - 1];
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (!f && !reported_[index]) {
        reported_[index] = true;
        Log::Error(path + ": the font could not be opened (" + TTF_GetError() +
                   (index == 0 ? "); texts are not drawn" : "); its scripts draw as boxes"));
    }
    fonts_[{index, pixels}] = f;
    return f;
}

bool TextRenderer::fontUsable() { return font(0, 16) != nullptr; }

// Counts the characters each font lacks and keeps the lowest count, stopping at the first font
// that lacks none. If the main font lacks 3, the first fallback 1 and the second 0, the second
// wins. A tie keeps the earlier font. A font that cannot be opened lacks everything, so it never
// displaces an earlier one.
size_t TextRenderer::ChooseFont(const std::u32string& codes, std::u32string& missing) {
    // Glyph coverage does not depend on the size: one probe size serves every look-up.
    constexpr int kProbe = 16;
    auto lacking = [&](size_t index, std::u32string* out) {
        TTF_Font* f = font(index, kProbe);
        size_t n = 0;
        for (char32_t c : codes) {
            if (!NeedsGlyph(c)) continue;
            if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) continue;
            ++n;
            if (out) out->push_back(c);
        }
        return n;
    };
    size_t best = 0;
    size_t bestLacking = lacking(0, nullptr);
    for (size_t i = 1; bestLacking > 0 && i <= fallbacks_.size(); ++i) {
        const size_t n = lacking(i, nullptr);
        if (n < bestLacking) {
            best = i;
            bestLacking = n;
        }
    }
    missing.clear();
    if (bestLacking > 0) lacking(best, &missing);
    return font(best, kProbe) ? best : 0;
}

std::pair<std::string, std::u32string> TextRenderer::FontFor(const std::string& text) {
    std::u32string missing;
    const size_t index = ChooseFont(DecodeUtf8(text), missing);
    return {index == 0 ? fontPath_ : fallbacks_[index - 1], missing};
}

// The texture stays owned by the cache, so callers must not destroy it or hold it across EndFrame.
// When nullptr is returned, w and h are left untouched.
SDL_Texture* TextRenderer::Get(const std::string& text, int pixels, bool bold, bool italic,
                               int wrapWidth, int align, int& w, int& h) {
    if (text.empty()) return nullptr;
    int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    Key key{text, pixels, style, wrapWidth, align};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    std::u32string missing;
    const size_t index = fallbacks_.empty() ? 0 : ChooseFont(DecodeUtf8(text), missing);
    TTF_Font* f = font(index, pixels);
    if (!f) return nullptr;
    // The font object is shared by all styles and alignments at this size, so both are set before
    // each rendering.
    TTF_SetFontStyle(f, style);
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                                                    static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    Entry e{t, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    entries_[key] = e;
    w = e.w;
    h = e.h;
    return t;
}

// Sweeps on every 30th frame, so a texture can outlive keepFrames a little. With 120, one last
// used at frame 5 survives the sweep at 120 (age 115) and goes at 150 (age 145).
void TextRenderer::EndFrame(uint64_t keepFrames) {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
