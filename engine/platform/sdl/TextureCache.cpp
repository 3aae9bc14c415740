/*
 * Supplies textures for pictures at the size they are drawn. Get first looks for the exact size
 * and mirroring, then makes it while the frame's budget lasts, and otherwise falls back to a
 * shared stepped size without mirroring. Both paths go through make, which rasterises or scales
 * into a surface, uploads it and stores the entry. EndFrame has to run once per frame: it renews
 * the budget and ages the entries.
 */
#include "engine/platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine::sdl {

namespace {

// Rounds to whole pixels and keeps at least 1, so a picture shrunk to 0.2 pixels still has a valid
// surface size.
int pixels(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, 4096); }

// Works on 32-bit pixels in place. Rows are found through the pitch, which is in bytes and may
// exceed the width. The vertical flip swaps just the upper half with the lower: with 5 rows, 0 and
// 4 then 1 and 3 are exchanged and row 2 stays.
void mirror(SDL_Surface* s, bool x, bool y) {
    if (!x && !y) return;
    SDL_LockSurface(s);
    auto row = [&](int r) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + r * s->pitch);
    };
    if (x)
        for (int r = 0; r < s->h; ++r) std::reverse(row(r), row(r) + s->w);
    if (y)
        for (int r = 0; r < s->h / 2; ++r)
            std::swap_ranges(row(r), row(r) + s->w, row(s->h - 1 - r));
    SDL_UnlockSurface(s);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), budget_(budgetPerFrame) {}

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_) release(e);
    for (auto& [k, s] : natives_) SDL_FreeSurface(s);
    if (white_) SDL_DestroyTexture(white_);
    if (dot_) SDL_DestroyTexture(dot_);
}

void TextureCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    if (e.surface) SDL_FreeSurface(e.surface);
    // Clearing the entry leaves no stale pointers, so releasing it again would do nothing.
    e = Entry{};
}

// Takes the larger of the two scales and rounds it up to a power of 2 in quarter steps, so nearby
// sizes share one texture. A 100 x 50 picture wanted at 150 x 75 has scale 1.5, which rounds up to
// 2^0.75, about 1.68, giving 169 x 85. Wanted at 160 x 80 it gets the same size. The native size
// is raised to at least 1 to avoid dividing by zero.
void TextureCache::SteppedSize(int w, int h, float wantW, float wantH, int& outW, int& outH) {
    float scale = std::max(wantW / static_cast<float>(std::max(w, 1)),
                           wantH / static_cast<float>(std::max(h, 1)));
    scale = std::clamp(scale, 1.0f / 64.0f, 64.0f);
    float bucket = std::pow(2.0f, std::ceil(std::log2(scale) * 4.0f) / 4.0f);
    outW = std::clamp(static_cast<int>(std::ceil(static_cast<float>(w) * bucket)), 1, 4096);
    outH = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) * bucket)), 1, 4096);
}

// The returned surface stays owned by natives_ and is shared by all scaled sizes of the file. It
// is converted to the same 32-bit format as the target, which the linear stretch in make needs.
SDL_Surface* TextureCache::native(const Sprite& sprite) {
    const std::string path = sprite.file.string();
    if (auto it = natives_.find(path); it != natives_.end()) return it->second;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (rgba) natives_[path] = rgba;
    return rgba;
}

// Expects that Get has found no entry under this key. On success the entry takes over both the
// texture and the surface.
TextureCache::Entry* TextureCache::make(const Sprite& sprite, int w, int h, bool flipX,
                                        bool flipY) {
    const std::string path = sprite.file.string();
    SDL_Surface* s = nullptr;
    if (sprite.isVector()) {
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
            if (raster) {
                s = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(raster);
            }
        }
    } else if (SDL_Surface* base = native(sprite)) {
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s && SDL_SoftStretchLinear(base, nullptr, s, nullptr) != 0) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }
    if (!s) {
        // The insert succeeds just the first time, which limits the log to one line per path. Get
        // then refuses that path at any size, so an unreadable file is not opened again each
        // frame.
        if (failed_.insert(path).second)
            Log::Error(path + ": the picture could not be read (" + IMG_GetError() + ")");
        return nullptr;
    }
    mirror(s, flipX, flipY);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    if (!tex) {
        SDL_FreeSurface(s);
        if (failed_.insert(path).second) Log::Error(path + ": no texture (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    Entry e;
    e.texture = tex;
    e.surface = s;
    e.width = s->w;
    e.height = s->h;
    e.mirroredX = flipX;
    e.mirroredY = flipY;
    auto [it, ok] = entries_.emplace(Key{path, w, h, (flipX ? 1 : 0) | (flipY ? 2 : 0)}, e);
    // Map nodes do not move when others are added, so this pointer holds until EndFrame erases the
    // entry.
    return &it->second;
}

TextureCache::Entry* TextureCache::Get(const Sprite& sprite, float wantW, float wantH, bool flipX,
                                       bool flipY) {
    if (sprite.file.empty()) return nullptr;
    const std::string path = sprite.file.string();
    if (failed_.count(path)) return nullptr;
    const int w = pixels(wantW), h = pixels(wantH);
    const int mirroring = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    Entry* e = nullptr;
    if (auto it = entries_.find(Key{path, w, h, mirroring}); it != entries_.end()) {
        e = &it->second;
    } else if (budget_ > 0) {
        --budget_;
        e = make(sprite, w, h, flipX, flipY);
    } else {
        // A stepped texture is made even with the budget spent, but a zoom passes through few
        // steps, so few are needed. Its key has mirroring 0, and the caller has to apply any flip
        // that mirroredX and mirroredY report as missing.
        int sw = 0, sh = 0;
        SteppedSize(sprite.pixelWidth, sprite.pixelHeight, wantW, wantH, sw, sh);
        auto it = entries_.find(Key{path, sw, sh, 0});
        e = it != entries_.end() ? &it->second : make(sprite, sw, sh, false, false);
    }
    if (e) e->lastUsed = frame_;
    return e;
}

// Made on first request and then kept in the entry, which frees it on release. It works on a
// converted copy so the stored surface keeps its colours; a pixel 80402010 becomes 80FFFFFF.
SDL_Texture* TextureCache::Silhouette(Entry& e) {
    if (e.silhouette || !e.surface) return e.silhouette;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(e.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;  // keep alpha, white colour
    }
    SDL_UnlockSurface(s);
    e.silhouette = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (e.silhouette) SDL_SetTextureBlendMode(e.silhouette, SDL_BLENDMODE_BLEND);
    return e.silhouette;
}

SDL_Texture* TextureCache::White() {
    if (white_) return white_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    *static_cast<Uint32*>(s->pixels) = 0xFFFFFFFFu;
    white_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    return white_;
}

SDL_Texture* TextureCache::Dot() {
    if (dot_) return dot_;
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the range -1 to 1, so the dot is symmetric: column 0 gives
            // about -0.98 and column 63 about 0.98.
            float dx = (static_cast<float>(x) + 0.5f) / (n * 0.5f) - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / (n * 0.5f) - 1.0f;
            // Opaque up to half the radius, then fading evenly to nothing at the edge: at distance
            // 0.75 the value is 0.5, stored as alpha 127. The clamp also clears the corners, where
            // the distance exceeds 1.
            float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 2.0f, 0.0f, 1.0f);
            row[x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    dot_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (dot_) SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
    return dot_;
}

// A changed budgetPerFrame takes effect here. Entries are swept on every 60th frame: with
// keepFrames at 600, one last used at frame 10 survives frame 600 (age 590) and goes at 660 (age
// 650). Pointers obtained from Get must not be kept past this call.
void TextureCache::EndFrame(uint64_t keepFrames) {
    ++frame_;
    budget_ = budgetPerFrame;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
