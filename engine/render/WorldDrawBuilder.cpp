/*
 * Turns the renderers the queue returns for the camera's view into screen-space draw commands.
 * Build keeps the queue's order and picks addSprite or addParticles by type. Each of these fills a
 * command, and emitMasked then appends it whole, clipped, in several pieces or not at all,
 * depending on the masks.
 */
#include "engine/render/WorldDrawBuilder.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

const Color kDefaultGlow{1.0f, 0.9f, 0.35f, 1.0f};
constexpr float kDefaultGlowPixels = 4.0f;

// Upright box around the four projected corners; a rotated area gives the box that encloses it.
// The start values are so extreme that the first corner replaces them.
ScreenRect screenBox(const Camera& cam, const Vector3 world[4]) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        Vector3 s = cam.WorldToScreenPoint(world[i]);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Multiplies the material's colour into the command, so cmd.color must already hold the renderer's
// own colour. Without a material, or with "_Outline" at 0 or less, the outline fields keep their
// initial values.
void applyMaterial(const Renderer& r, DrawCommand& cmd) {
    const Material* m = r.drawMaterial();
    if (!m) return;
    cmd.color = Color{cmd.color.r * m->color.r, cmd.color.g * m->color.g, cmd.color.b * m->color.b,
                      cmd.color.a * m->color.a};
    float outline = m->GetFloat("_Outline");
    if (outline <= 0.0f) return;
    cmd.outline = std::min(outline, 1.0f);
    float size = m->GetFloat("_OutlineSize");
    cmd.outlineSize = size > 0.0f ? size : kDefaultGlowPixels;
    cmd.outlineColor =
        m->colors().count("_OutlineColor") ? m->GetColor("_OutlineColor") : kDefaultGlow;
}

// Emits `cmd` once, or several times clipped to where the masks let it show.
void emitMasked(const RenderQueue& q, const Camera& cam, const Renderer& r, DrawCommand& cmd,
                DrawList& out) {
    if (r.maskInteraction == SpriteMaskInteraction::None) {
        out.commands.push_back(std::move(cmd));
        return;
    }
    std::vector<ScreenRect> areas;
    for (const SpriteMask* m : q.masks()) {
        Vector3 c[4];
        // A mask without a sprite has no corners and adds no area.
        if (m->Affects(r) && m->WorldCorners(c)) areas.push_back(screenBox(cam, c));
    }
    if (r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        // With no area to be inside of, the picture is not drawn at all.
        if (areas.empty()) return;
        ScreenRect box = areas[0];
        // Grows one box around all the areas, since a single command with one clip goes out. Spans
        // 0 to 10 and 5 to 25 give x 0 and width 25.
        for (const auto& a : areas) {
            float x0 = std::min(box.x, a.x), y0 = std::min(box.y, a.y);
            float x1 = std::max(box.x + box.w, a.x + a.w), y1 = std::max(box.y + box.h, a.y + a.h);
            box = {x0, y0, x1 - x0, y1 - y0};
        }
        cmd.clipped = true;
        cmd.clip = box;
        out.commands.push_back(std::move(cmd));
        return;
    }
    // Outside: the picture's box minus the first mask that covers part of it, as up to four bands.
    Vector2 corners[4];
    cmd.Corners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : corners) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
        y1 = std::max(y1, p.y);
    }
    ScreenRect own{x0, y0, x1 - x0, y1 - y0};
    for (const auto& a : areas) {
        ScreenRect hole = own.Intersect(a);
        if (hole.empty()) continue;
        // Below and above take the full width, left and right only the hole's height, so the bands
        // never overlap and a translucent picture is not blended twice. For a 100 by 100 box at
        // 0,0 with a 20 by 20 hole at 40,40, below and above are 100 by 40, left and right 40 by
        // 20.
        ScreenRect bands[4] = {
            {own.x, own.y, own.w, hole.y - own.y},                                 // below
            {own.x, hole.y + hole.h, own.w, own.y + own.h - (hole.y + hole.h)},    // above
            {own.x, hole.y, hole.x - own.x, hole.h},                               // left
            {hole.x + hole.w, hole.y, own.x + own.w - (hole.x + hole.w), hole.h},  // right
        };
        for (const auto& b : bands) {
            // A hole that reaches an edge leaves no band there; one that covers the whole box
            // leaves none, and nothing is drawn.
            if (b.empty()) continue;
            DrawCommand part = cmd;
            part.clipped = true;
            part.clip = b;
            out.commands.push_back(std::move(part));
        }
        // Leaves before the push below, which would add the picture unclipped; that push is for
        // pictures no area touches.
        return;
    }
    out.commands.push_back(std::move(cmd));
}

void addSprite(const RenderQueue& q, const Camera& cam, const SpriteRenderer& sr, DrawList& out) {
    Vector3 world[4];
    if (!sr.WorldCorners(world) || sr.color.a <= 0.0f) return;
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = cam.WorldToScreenPoint(world[i]).xy();
    DrawCommand cmd;
    cmd.kind = DrawKind::Picture;
    cmd.sprite = sr.sprite.get();
    cmd.color = sr.color;
    // The quad must be set before emitMasked, which reads the command's corners to cut the bands.
    cmd.PlaceOnQuad(screen);
    applyMaterial(sr, cmd);
    emitMasked(q, cam, sr, cmd, out);
}

void addParticles(const RenderQueue& q, const Camera& cam, const ParticleSystem& ps,
                  DrawList& out) {
    // Only the x scale counts, without its sign, so a mirrored object still gives positive sizes.
    // A particle of size 0.5 at scale -2 and 100 pixels per unit becomes 100 pixels wide and high.
    float scale = std::abs(ps.transform().lossyScale().x);
    float ppu = cam.pixelsPerUnit();
    for (const Particle& p : ps.particles()) {
        Color c = ps.ParticleColor(p);
        if (c.a <= 0.0f) continue;
        DrawCommand cmd;
        cmd.sprite = ps.sprite.get();
        cmd.roundDot = !ps.sprite;
        cmd.color = c;
        float px = ps.ParticleSize(p) * scale * ppu;
        cmd.size = {px, px};
        cmd.center = cam.WorldToScreenPoint(ps.ParticleWorldPosition(p)).xy();
        cmd.angle = p.rotation;
        emitMasked(q, cam, ps, cmd, out);
    }
}

}  // namespace

void WorldDrawBuilder::Build(const RenderQueue& queue, const Camera& camera, DrawList& out) {
    Bounds view = camera.viewBounds();
    for (Renderer* r : queue.Sorted(&view)) {
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r))
            addSprite(queue, camera, *sr, out);
        else if (auto* ps = dynamic_cast<ParticleSystem*>(r))
            addParticles(queue, camera, *ps, out);
    }
}

}  // namespace engine
