#pragma once

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class TextureCache;
class TextRenderer;

// Executes a frame's draw commands on an SDL renderer (window or software surface).
class Painter {
  public:
    Painter(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts);

    // Clears to the list's background and draws its commands; `w` x `h` is the output size.
    void Draw(const DrawList& list, int w, int h);

  private:
    void setClip(const DrawCommand& cmd);
    void picture(const DrawCommand& cmd);
    void text(const DrawCommand& cmd);
    void triangles(const DrawCommand& cmd);
    void copy(SDL_Texture* tex, const DrawCommand& cmd, int texW, int texH, float dx, float dy,
              bool flipX, bool flipY);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextRenderer& texts_;
    int w_ = 0;
    int h_ = 0;
    bool clipOn_ = false;
};

}  // namespace engine::sdl
