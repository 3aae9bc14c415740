/*
 * Turns world-space shapes into screen-space draw commands. Points are projected by ToScreen while
 * widths stay in pixels, so a line looks equally thick at any zoom. Polylines and outlines are
 * broken down into calls to Line, which appends one rotated rectangle per segment.
 */
#include "engine/app/DebugDraw.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

Vector2 DebugDraw::ToScreen(Vector2 world) const {
    const Vector3 s = camera_.WorldToScreenPoint(Vector3(world.x, world.y, 0.0f));
    return {s.x, s.y};
}

void DebugDraw::Line(Vector2 a, Vector2 b, Color color, float pixels) {
    const Vector2 sa = ToScreen(a);
    const Vector2 sb = ToScreen(b);
    const float dx = sb.x - sa.x;
    const float dy = sb.y - sa.y;
    DrawCommand c;
    c.center = {(sa.x + sb.x) * 0.5f, (sa.y + sb.y) * 0.5f};
    // One line width is added to the length, half at each end, so segments that meet at a corner
    // overlap. A run of 30 by 40 pixels at width 2 becomes 52 by 2.
    c.size = {std::sqrt(dx * dx + dy * dy) + pixels, pixels};
    // Radians to degrees.
    c.angle = std::atan2(dy, dx) * 57.29578f;
    c.color = color;
    out_.commands.push_back(std::move(c));
}

void DebugDraw::Polyline(const std::vector<Vector3>& points, Color color, float pixels) {
    // Starting at 1 means that an empty list or a single point draws nothing.
    for (size_t i = 1; i < points.size(); ++i)
        Line({points[i - 1].x, points[i - 1].y}, {points[i].x, points[i].y}, color, pixels);
}

void DebugDraw::Box(Vector2 min, Vector2 max, Color color, float pixels) {
    Line({min.x, min.y}, {max.x, min.y}, color, pixels);
    Line({max.x, min.y}, {max.x, max.y}, color, pixels);
    Line({max.x, max.y}, {min.x, max.y}, color, pixels);
    Line({min.x, max.y}, {min.x, min.y}, color, pixels);
}

void DebugDraw::FillBox(Vector2 min, Vector2 max, Color color) {
    const Vector2 a = ToScreen(min);
    const Vector2 b = ToScreen(max);
    DrawCommand c;
    c.center = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    c.size = {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    c.color = color;
    out_.commands.push_back(std::move(c));
}

void DebugDraw::ScreenLabel(Vector2 screen, const std::string& text, Color color,
                            float fontPixels) {
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.text = text;
    c.fontPixels = fontPixels;
    c.textAnchor = 0;  // upper left
    // An estimate, not a measurement: "ab" at 16 pixels gets a box of 38.4 by 22.4.
    c.size = {fontPixels * 0.6f * static_cast<float>(text.size() + 2), fontPixels * 1.4f};
    c.center = {screen.x + c.size.x * 0.5f, screen.y - c.size.y * 0.5f};
    c.color = color;
    out_.commands.push_back(std::move(c));
}

}  // namespace engine
