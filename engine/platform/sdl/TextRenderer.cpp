#include "engine/platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::sdl {

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(fontPath.empty() ? kDefaultFont : std::move(fontPath)) {
    if (!TTF_WasInit()) TTF_Init();
}

TextRenderer::~TextRenderer() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextRenderer::font(int pixels) {
    pixels = std::clamp(pixels, 4, 400);
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixels);
    if (!f && !reported_) {
        reported_ = true;
        Log::Error(fontPath_ + ": the font could not be opened (" + TTF_GetError() +
                   "); texts are not drawn");
    }
    fonts_[pixels] = f;
    return f;
}

bool TextRenderer::fontUsable() { return font(16) != nullptr; }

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
    TTF_Font* f = font(pixels);
    if (!f) return nullptr;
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
