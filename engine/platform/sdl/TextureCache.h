#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
class Sprite;
}

namespace engine::sdl {

// Pictures as textures, made at the pixel size they are drawn (SVG rasterised there, PNG
// scaled smoothly), mirrored as drawn, so the software renderer copies them without scaling.
// Making new sizes is limited per frame: past the limit (a zoom) a picture is drawn from the
// nearest size in quarter-octave steps until its exact size has been made. Textures unused for
// a while are dropped.
class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;  // white with the picture's alpha, for glows
        SDL_Surface* surface = nullptr;     // kept to make the silhouette
        int width = 0;
        int height = 0;
        bool mirroredX = false;  // flips already in the pixels
        bool mirroredY = false;
        uint64_t lastUsed = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture for drawing at `wantW` x `wantH` pixels, mirrored when asked (the entry says
    // whether the mirroring is in it). nullptr when the file cannot be read (reported once).
    Entry* Get(const Sprite& sprite, float wantW, float wantH, bool flipX = false,
               bool flipY = false);
    SDL_Texture* Silhouette(Entry& e);
    // A 1x1 white texture (plain rectangles) and a soft round dot (particles).
    SDL_Texture* White();
    SDL_Texture* Dot();

    // Drops textures not used in the last `keepFrames` frames and renews the per-frame budget.
    void EndFrame(uint64_t keepFrames = 600);
    size_t size() const { return entries_.size(); }
    // New sizes made per frame.
    int budgetPerFrame = 64;

    // The stepped size used past the budget for a picture of native size w x h.
    static void SteppedSize(int w, int h, float wantW, float wantH, int& outW, int& outH);

  private:
    using Key = std::tuple<std::string, int, int, int>;  // file, width, height, mirroring
    Entry* make(const Sprite& sprite, int w, int h, bool flipX, bool flipY);
    SDL_Surface* native(const Sprite& sprite);
    static void release(Entry& e);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    std::map<std::string, SDL_Surface*> natives_;  // PNG pictures at their own size
    std::set<std::string> failed_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    uint64_t frame_ = 0;
    int budget_ = 0;
};

}  // namespace engine::sdl
