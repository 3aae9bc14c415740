/*
 * Paints a DrawList through an SDL renderer, one command after another, so later commands cover
 * earlier ones. Draw stores the frame size, clears to the background and sets each command's clip
 * before handing it to the picture, text or triangle routine. Those fetch textures from the two
 * caches, tint them and copy them to the target. Commands use a bottom-left origin with y up and
 * counter-clockwise angles, so each routine flips y with `h_` and negates the angle for SDL.
 */
#include "engine/platform/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/sdl/TextRenderer.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/render/Sprite.h"

namespace engine::sdl {

namespace {
// Clamps before scaling, so colours outside 0..1 saturate instead of wrapping: 1.2 gives 255, and
// 0.5 gives 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts)
    : renderer_(renderer), textures_(textures), texts_(texts) {}

void Painter::setClip(const DrawCommand& cmd) {
    if (!cmd.clipped) {
        // `clipOn_` mirrors SDL's state, so a run of unclipped commands makes no clip calls.
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return;
    }
    // Screen rectangles have their origin at the bottom left; SDL's at the top left.
    int x0 = static_cast<int>(std::floor(cmd.clip.x));
    // The rectangle's upper edge becomes SDL's y: with a height of 1080, a clip at y = 100 and 200
    // high covers rows 780 to 980. Flooring the near edges and rounding the far ones up keeps
    // partly covered pixels visible.
    int y0 = static_cast<int>(std::floor(static_cast<float>(h_) - (cmd.clip.y + cmd.clip.h)));
    int x1 = static_cast<int>(std::ceil(cmd.clip.x + cmd.clip.w));
    int y1 = static_cast<int>(std::ceil(static_cast<float>(h_) - cmd.clip.y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(renderer_, &r);
    clipOn_ = true;
}

// Draws `tex` over the command's rectangle, moved by (dx, dy) screen pixels. `flipX/Y` are the
// mirrorings still to apply (those not already in the texture).
void Painter::copy(SDL_Texture* tex, const DrawCommand& cmd, int texW, int texH, float dx, float dy,
                   bool flipX, bool flipY) {
    // Texture rows run down while v runs up, so the top row comes from v1. For a 64 x 64 texture,
    // u 0.5..1 and v 0..0.5 give x = 32, y = 32 and 32 x 32 pixels. The size is at least 1, so a
    // thin slice still has a pixel to sample.
    SDL_Rect src{
        static_cast<int>(std::lround(cmd.u0 * static_cast<float>(texW))),
        static_cast<int>(std::lround((1.0f - cmd.v1) * static_cast<float>(texH))),
        std::max(1, static_cast<int>(std::lround((cmd.u1 - cmd.u0) * static_cast<float>(texW)))),
        std::max(1, static_cast<int>(std::lround((cmd.v1 - cmd.v0) * static_cast<float>(texH))))};
    const float w = cmd.size.x, h = cmd.size.y;
    const float left = cmd.center.x + dx - w * 0.5f;
    const float top = static_cast<float>(h_) - (cmd.center.y + dy) - h * 0.5f;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (cmd.angle == 0.0f && flip == 0) {
        if (src.w == static_cast<int>(std::lround(w)) &&
            src.h == static_cast<int>(std::lround(h))) {
            // Same size: a plain copy, the software renderer's fastest path.
            SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                         src.w, src.h};
            SDL_RenderCopy(renderer_, tex, &src, &dst);
        } else {
            SDL_FRect dst{left, top, w, h};
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
        }
        return;
    }
    SDL_FRect dst{left, top, w, h};
    // SDL turns clockwise, hence the minus. The null centre means the middle of `dst`, so the
    // picture turns about the command's own centre.
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -static_cast<double>(cmd.angle), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void Painter::picture(const DrawCommand& cmd) {
    if (cmd.size.x <= 0.0f || cmd.size.y <= 0.0f) return;
    SDL_Texture* tex = nullptr;
    TextureCache::Entry* entry = nullptr;
    int tw = 1, th = 1;
    bool flipX = cmd.flipX, flipY = cmd.flipY;
    if (cmd.sprite && !cmd.sprite->file.empty()) {
        // Works out how large the whole picture would be at this scale, since the command may show
        // only part of it: 32 pixels for u 0..0.5 ask the cache for 64. The lower bound avoids
        // dividing by zero when the part is empty.
        float fullW = cmd.size.x / std::max(1e-3f, cmd.u1 - cmd.u0);
        float fullH = cmd.size.y / std::max(1e-3f, cmd.v1 - cmd.v0);
        // Unrotated pictures come mirrored from the cache; rotated ones are mirrored when copied.
        bool bake = cmd.angle == 0.0f;
        entry = textures_.Get(*cmd.sprite, fullW, fullH, bake && flipX, bake && flipY);
        if (!entry) return;
        tex = entry->texture;
        tw = entry->width;
        th = entry->height;
        // What remains is the difference between the mirroring wanted and the one in the texture:
        // wanted and already there gives no flip, while a mirrored texture for an unmirrored
        // command is flipped back.
        flipX = flipX != entry->mirroredX;
        flipY = flipY != entry->mirroredY;
    } else if (cmd.roundDot) {
        tex = textures_.Dot();
        tw = th = 64;
    } else {
        // Neither file nor dot: a plain rectangle in the command's colour, with the 1 x 1 size set
        // above.
        tex = textures_.White();
    }
    if (!tex) return;
    // Only file pictures have a cache entry to take a silhouette from. It is drawn before the
    // picture, which then covers the middle and leaves the rim showing.
    if (cmd.outline > 0.0f && entry) {
        if (SDL_Texture* sil = textures_.Silhouette(*entry)) {
            SDL_SetTextureColorMod(sil, byte(cmd.outlineColor.r), byte(cmd.outlineColor.g),
                                   byte(cmd.outlineColor.b));
            float size = cmd.outlineSize;
            // Two rings of offset silhouettes: a solid edge and a softer halo.
            const float rings[2] = {size * 0.5f, size};
            const float alpha[2] = {0.9f, 0.45f};
            for (int r = 0; r < 2; ++r) {
                SDL_SetTextureAlphaMod(
                    sil, byte(cmd.outlineColor.a * cmd.outline * alpha[r] * cmd.color.a));
                // Eight copies, 45 degrees apart, go round each ring. An `outlineSize` of 4 puts
                // them 2 pixels out at 0.9 strength and 4 pixels out at 0.45.
                for (int k = 0; k < 8; ++k) {
                    float a = static_cast<float>(k) * Mathf::PI / 4.0f;
                    copy(sil, cmd, tw, th, std::cos(a) * rings[r], std::sin(a) * rings[r], flipX,
                         flipY);
                }
            }
        }
    }
    // The tint stays on the texture after the draw, and cached textures are used again, so it is
    // set on every use.
    SDL_SetTextureColorMod(tex, byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b));
    SDL_SetTextureAlphaMod(tex, byte(cmd.color.a));
    copy(tex, cmd, tw, th, 0, 0, flipX, flipY);
}

void Painter::text(const DrawCommand& cmd) {
    // Anchors 0 to 8 run row by row from the top left: 5 is column 2, row 1, the middle of the
    // right edge.
    int col = cmd.textAnchor % 3;
    int row = cmd.textAnchor / 3;
    int tw = 0, th = 0;
    int pixels = static_cast<int>(std::lround(cmd.fontPixels));
    // Text that rounds to under 2 pixels is left out.
    if (pixels < 2) return;
    SDL_Texture* tex = texts_.Get(cmd.text, pixels, cmd.bold, cmd.italic,
                                  std::max(1, static_cast<int>(cmd.size.x)), col, tw, th);
    if (!tex) return;
    // The text block's centre inside the rectangle, in the rectangle's own axes (y up).
    float ox = col == 0   ? -(cmd.size.x - static_cast<float>(tw)) * 0.5f
               : col == 2 ? (cmd.size.x - static_cast<float>(tw)) * 0.5f
                          : 0.0f;
    float oy = row == 0   ? (cmd.size.y - static_cast<float>(th)) * 0.5f
               : row == 2 ? -(cmd.size.y - static_cast<float>(th)) * 0.5f
                          : 0.0f;
    float rad = cmd.angle * Mathf::Deg2Rad;
    // The offset is turned with the rectangle, so anchored text stays at its edge under rotation.
    // In a rectangle 200 wide, a right-aligned block 80 wide has `ox` = 60; at 90 degrees that
    // moves it 60 up instead of right.
    float cx = cmd.center.x + ox * std::cos(rad) - oy * std::sin(rad);
    float cy = cmd.center.y + ox * std::sin(rad) + oy * std::cos(rad);
    SDL_SetTextureColorMod(tex, byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b));
    SDL_SetTextureAlphaMod(tex, byte(cmd.color.a));
    SDL_FRect dst{cx - static_cast<float>(tw) * 0.5f,
                  static_cast<float>(h_) - cy - static_cast<float>(th) * 0.5f,
                  static_cast<float>(tw), static_cast<float>(th)};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -static_cast<double>(cmd.angle), nullptr,
                      SDL_FLIP_NONE);
}

void Painter::triangles(const DrawCommand& cmd) {
    if (cmd.vertices.empty()) return;
    SDL_Texture* tex = nullptr;
    if (cmd.sprite && !cmd.sprite->file.empty()) {
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (auto& v : cmd.vertices) {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        // The cache is asked for the size of the box around the vertices. If the sprite gives no
        // texture, nothing is drawn, rather than untextured triangles.
        if (auto* e = textures_.Get(*cmd.sprite, maxX - minX, maxY - minY)) tex = e->texture;
        if (!tex) return;
        // The colour is carried by the vertices here. A tint left by an earlier picture would be
        // multiplied in as well, so it is reset.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_Color c{byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b), byte(cmd.color.a)};
    std::vector<SDL_Vertex> verts;
    verts.reserve(cmd.vertices.size());
    for (auto& v : cmd.vertices)
        verts.push_back(
            {{v.position.x, static_cast<float>(h_) - v.position.y}, c, {v.uv.x, 1.0f - v.uv.y}});
    // Without a texture, SDL blends geometry by the renderer's draw mode, so it must be set for
    // see-through colours to work.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // With no index list, every three vertices in a row form one triangle.
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void Painter::Draw(const DrawList& list, int w, int h) {
    w_ = w;
    h_ = h;
    // Resets the real clip and the flag together, since setClip trusts the flag when it skips
    // calls.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderDrawColor(renderer_, byte(list.background.r), byte(list.background.g),
                           byte(list.background.b), 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& cmd : list.commands) {
        setClip(cmd);
        switch (cmd.kind) {
            case DrawKind::Picture:
                picture(cmd);
                break;
            case DrawKind::Text:
                text(cmd);
                break;
            case DrawKind::Triangles:
                triangles(cmd);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    // Both caches hear of the frame's end once per Draw, after the last command, even if the list
    // was empty.
    textures_.EndFrame();
    texts_.EndFrame();
}

}  // namespace engine::sdl
