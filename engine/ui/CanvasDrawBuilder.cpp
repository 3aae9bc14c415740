/*
 * Turns the objects under each active root canvas into a flat list of draw commands in screen
 * pixels. The walk in visit carries the groups' alpha and the masks' clip by value, so a change
 * reaches an object's descendants but not its siblings. Enabled images, texts and particle
 * graphics are appended as they are met, parents before their children. A nested canvas is walked
 * as part of its root and uses the root's conversion to pixels.
 */
#include "engine/ui/CanvasDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UiComponentKind.h"

namespace engine {

namespace {

// Corners go clockwise from the bottom left, and each is transformed on its own, so rotation and
// scale carry into the four screen points.
void toScreen(const Canvas& canvas, const Transform& t, const Rect& r, Vector2 out[4]) {
    Vector3 local[4] = {{r.xMin(), r.yMin(), 0},
                        {r.xMin(), r.yMax(), 0},
                        {r.xMax(), r.yMax(), 0},
                        {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) out[i] = canvas.WorldToScreen(t.TransformPoint(local[i]));
}

// What the walk down the canvas carries: the groups' alpha and the masks' clip so far.
struct Inherited {
    float alpha = 1.0f;
    bool clipped = false;
    ScreenRect clip;
};

void applyClip(const Inherited& in, DrawCommand& cmd) {
    cmd.clipped = in.clipped;
    cmd.clip = in.clip;
}

Color tinted(const Graphic& g, float alpha) {
    Color c = g.color, t = g.tint();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
}

// A point on the rectangle's border in the direction `angle` (degrees, counter-clockwise from +x)
// from `c`.
Vector2 borderPoint(const Rect& r, Vector2 c, float angle) {
    float rad = angle * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // Keeps the nearest of the sides the ray heads for. From the middle of a 100 by 50 rectangle
    // at 45 degrees, x allows about 70.7 and y about 35.4, so the point is 25 right and 25 up. A
    // component close to zero is skipped to avoid a huge or undefined quotient.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    return c + d * t;
}

// Triangles of a radial fill in the rectangle's local space, with picture coordinates.
void radialFill(const Image& img, const Rect& r, std::vector<DrawVertex>& local) {
    // Builds a fan around centre: collect the angles where the outline bends, sort them along the
    // sweep, then join each neighbouring pair to the centre. The caller has ruled out empty
    // rectangles, which uv relies on when it divides by width and height.
    Vector2 centre;
    float start = 0, range = 360;
    int o = img.fillOrigin;
    switch (img.fillMethod) {
        case FillMethod::Radial90: {
            Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
            float starts[4] = {90, 0, 270, 180};  // from the corner, sweeping inwards
            centre = corners[o & 3];
            start = starts[o & 3];
            range = 90;
            break;
        }
        case FillMethod::Radial180: {
            Vector2 mids[4] = {{r.center().x, r.yMin()},
                               {r.xMin(), r.center().y},
                               {r.center().x, r.yMax()},
                               {r.xMax(), r.center().y}};
            float starts[4] = {180, 90, 0, 270};
            centre = mids[o & 3];
            start = starts[o & 3];
            range = 180;
            break;
        }
        default: {
            float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
            centre = r.center();
            start = starts[o & 3];
            range = 360;
            break;
        }
    }
    float sweep = range * Mathf::Clamp01(img.fillAmount);
    float dir = img.fillClockwise ? -1.0f : 1.0f;
    // Clockwise fills on a corner/edge origin sweep the other way round from their start.
    if (img.fillMethod != FillMethod::Radial360 && img.fillClockwise) {
        start += range;
    }
    std::vector<float> angles{start, start + dir * sweep};
    Vector2 rc[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    // Corners inside the sweep need their own angle, or the fan would cut straight across them.
    // atan2 gives -180 to 180 while a sweep can run past 360, so whole turns are tried. For a
    // square filled a quarter clockwise from the bottom, start is 270 and sweep 90; the bottom
    // left corner is at -135, which one turn makes 225, 45 into the sweep, so it is kept.
    for (auto& p : rc) {
        float a = std::atan2(p.y - centre.y, p.x - centre.x) * Mathf::Rad2Deg;
        for (int k = -2; k <= 2; ++k) {
            float ak = a + 360.0f * static_cast<float>(k);
            float rel = (ak - start) * dir;
            if (rel > 0.0f && rel < sweep) angles.push_back(ak);
        }
    }
    // Multiplying by dir makes the offsets grow along the sweep in both directions, so start stays
    // first and the end last.
    std::sort(angles.begin(), angles.end(),
              [&](float x, float y) { return (x - start) * dir < (y - start) * dir; });
    auto uv = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 a = borderPoint(r, centre, angles[i]);
        Vector2 b = borderPoint(r, centre, angles[i + 1]);
        local.push_back({centre, uv(centre)});
        local.push_back({a, uv(a)});
        local.push_back({b, uv(b)});
    }
}

void addImage(const Canvas& canvas, const Image& img, const Inherited& in, bool hiddenByMask,
              DrawList& out) {
    // A mask can hide its own image this way while its clip still applies to the children.
    if (hiddenByMask) return;
    Color color = tinted(img, in.alpha);
    if (color.a <= 0.0f) return;
    Rect r = img.drawRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    DrawCommand cmd;
    cmd.sprite = img.sprite.get();
    cmd.color = color;
    applyClip(in, cmd);
    const Transform& t = img.transform();
    if (img.type == ImageType::Filled) {
        float fill = Mathf::Clamp01(img.fillAmount);
        if (fill <= 0.0f) return;
        if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
            bool h = img.fillMethod == FillMethod::Horizontal;
            // A straight fill cuts the picture together with the rectangle, so what remains is not
            // squeezed. At 0.25 of a 200 wide image filled from the end, u0 is 0.75, x moves by
            // 150 and the width becomes 50.
            bool fromEnd = img.fillOrigin == 1;
            if (h) {
                float w = r.width * fill;
                if (fromEnd) {
                    cmd.u0 = 1.0f - fill;
                    r.x += r.width - w;
                } else {
                    cmd.u1 = fill;
                }
                r.width = w;
            } else {
                float hh = r.height * fill;
                if (fromEnd) {
                    cmd.v0 = 1.0f - fill;
                    r.y += r.height - hh;
                } else {
                    cmd.v1 = fill;
                }
                r.height = hh;
            }
        } else if (fill < 1.0f) {
            // Only a partial radial fill needs triangles; a full one falls through to the plain
            // quad below.
            std::vector<DrawVertex> local;
            radialFill(img, r, local);
            cmd.kind = DrawKind::Triangles;
            for (auto& v : local)
                cmd.vertices.push_back(
                    {canvas.WorldToScreen(t.TransformPoint({v.position.x, v.position.y, 0})),
                     v.uv});
            out.commands.push_back(std::move(cmd));
            return;
        }
    }
    Vector2 quad[4];
    toScreen(canvas, t, r, quad);
    cmd.PlaceOnQuad(quad);
    out.commands.push_back(std::move(cmd));
}

void addText(const Canvas& canvas, const Text& text, const Inherited& in, DrawList& out) {
    Color color = tinted(text, in.alpha);
    std::string s = text.displayText();
    if (color.a <= 0.0f || s.empty()) return;
    RectTransform* rt = text.rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.height <= 0.0f) return;
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.color = color;
    cmd.text = std::move(s);
    Vector2 quad[4];
    toScreen(canvas, text.transform(), r, quad);
    cmd.PlaceOnQuad(quad);
    // PlaceOnQuad must come first, as cmd.size is read here. The ratio of drawn to local height
    // scales the font: size 20 in a 50 high rectangle drawn 100 pixels high gives 40.
    cmd.fontPixels = static_cast<float>(text.fontSize) * cmd.size.y / r.height;
    cmd.textAnchor = static_cast<int>(text.alignment);
    cmd.bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    cmd.italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    cmd.lineSpacing = text.lineSpacing;
    applyClip(in, cmd);
    out.commands.push_back(std::move(cmd));
}

void addParticles(const Canvas& canvas, const UIParticleSystem& ui, const Inherited& in,
                  DrawList& out) {
    ParticleSystem* ps = ui.particleSystem();
    if (!ps || !ps->isActiveAndEnabled()) return;
    // Only the alpha of the graphic's colour is used; its red, green and blue do not tint the
    // particles.
    float alpha = tinted(ui, in.alpha).a;
    // Size follows the x scale alone, made positive so that a mirrored object does not give
    // negative sizes.
    float scale = std::abs(ps->transform().lossyScale().x) * canvas.pixelsPerWorldUnit();
    for (const Particle& p : ps->particles()) {
        Color c = ps->ParticleColor(p);
        c.a *= alpha;
        if (c.a <= 0.0f) continue;
        DrawCommand cmd;
        cmd.sprite = ps->sprite.get();
        cmd.roundDot = !ps->sprite;
        cmd.color = c;
        float px = ps->ParticleSize(p) * scale;
        cmd.size = {px, px};
        cmd.center = canvas.WorldToScreen(ps->ParticleWorldPosition(p));
        cmd.angle = p.rotation;
        applyClip(in, cmd);
        out.commands.push_back(std::move(cmd));
    }
}

ScreenRect screenBox(const Canvas& canvas, const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    // The result is an upright box around the four corners, so a rotated mask clips to its bounds:
    // a 100 pixel square turned by 45 degrees gives a box about 141 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
        Vector2 s = canvas.WorldToScreen(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Depth first in sibling order, the same order the ray casts count in.
void visit(const Canvas& canvas, const Transform& t, Inherited in, DrawList& out) {
    const SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    const RectTransform* rt = nullptr;
    const Mask* mask = nullptr;
    bool clips = false;
    // Groups and masks are gathered before anything is drawn, so the object's own graphics see
    // them wherever they stand in the component list.
    for (auto& c : o.components()) {
        switch (KindOf(*c)) {
            case UiComponentKind::RectTransform:
                if (!rt) rt = static_cast<const RectTransform*>(c.get());
                break;
            case UiComponentKind::CanvasGroup: {
                auto* g = static_cast<const CanvasGroup*>(c.get());
                // Under an alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its
                // parents.
                if (g->enabled()) in.alpha = g->ignoreParentGroups ? g->alpha : in.alpha * g->alpha;
                break;
            }
            case UiComponentKind::ClipMask:
                if (static_cast<const Behaviour*>(c.get())->enabled()) {
                    clips = true;
                    if (auto* m = dynamic_cast<const Mask*>(c.get())) mask = m;
                }
                break;
            default:
                break;
        }
    }
    for (auto& c : o.components()) {
        if (KindOf(*c) != UiComponentKind::Graphic) continue;
        auto* g = static_cast<const Graphic*>(c.get());
        if (!g->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(g))
            addImage(canvas, *img, in, mask && !mask->showMaskGraphic, out);
        else if (auto* text = dynamic_cast<const Text*>(g))
            addText(canvas, *text, in, out);
        else if (auto* ps = dynamic_cast<const UIParticleSystem*>(g))
            addParticles(canvas, *ps, in, out);
    }
    // This comes after the object's own graphics, so a mask clips its children and not itself. A
    // mask inside another intersects with the clip so far instead of replacing it.
    if (clips && rt) {
        ScreenRect box = screenBox(canvas, *rt);
        in.clip = in.clipped ? in.clip.Intersect(box) : box;
        in.clipped = true;
    }
    for (const Transform* child : t.children()) visit(canvas, *child, in, out);
}

}  // namespace

void CanvasDrawBuilder::BuildCanvas(const Canvas& canvas, DrawList& out) {
    // The alpha starts from the parent's groups because visit applies the canvas's own group,
    // which would otherwise count twice.
    Inherited in;
    // Groups above a nested canvas still fade it.
    if (const Transform* p = canvas.transform().parent())
        in.alpha = CanvasGroup::EffectiveAlpha(p->gameObject());
    visit(canvas, canvas.transform(), in, out);
}

void CanvasDrawBuilder::Build(const CanvasSystem& canvases, DrawList& out) {
    for (Canvas* c : canvases.RootCanvasesInDrawOrder())
        if (c->isActiveAndEnabled()) BuildCanvas(*c, out);
}

}  // namespace engine
