#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Sprite;

// A rectangle on the screen in pixels, origin bottom left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0.0f || h <= 0.0f; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

struct DrawVertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;        // 0..1 from the picture's bottom left
};

enum class DrawKind { Picture, Text, Triangles };

// One thing to draw, already placed on the screen. Backends only execute these.
struct DrawCommand {
    DrawKind kind = DrawKind::Picture;
    // The picture (nullptr: a plain rectangle / triangles filled with `color`).
    const Sprite* sprite = nullptr;
    // Placement: centre and size in pixels, rotation in degrees counter-clockwise.
    Vector2 center;
    Vector2 size;
    float angle = 0.0f;
    bool flipX = false;
    bool flipY = false;
    // The part of the picture shown, 0..1 from its bottom left.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color = Color::white();
    // Drawn only inside this rectangle (sprite masks, scroll areas).
    bool clipped = false;
    ScreenRect clip;
    // Glow around the picture's silhouette ("_Outline" of the material): strength 0..1.
    float outline = 0.0f;
    float outlineSize = 0.0f;  // pixels
    Color outlineColor{1.0f, 0.9f, 0.4f, 1.0f};
    // Text: the string is wrapped to size.x; anchor 0..8 is upper left .. lower right.
    std::string text;
    float fontPixels = 0.0f;
    int textAnchor = 4;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1.0f;
    // Triangles (partly filled pictures): three vertices each.
    std::vector<DrawVertex> vertices;
    // Without a sprite: a soft round dot instead of a rectangle (particles).
    bool roundDot = false;

    // Places the command on a screen quad given by the picture's corners (bottom left, top
    // left, top right, bottom right); a mirrored quad becomes flipX.
    void PlaceOnQuad(const Vector2 corners[4]);
    // The four screen corners of the placed rectangle (bottom left, top left, top right, bottom
    // right).
    void Corners(Vector2 out[4]) const;
};

// A frame: the background colour and the commands back to front.
struct DrawList {
    Color background = Color::black();
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
};

}  // namespace engine
