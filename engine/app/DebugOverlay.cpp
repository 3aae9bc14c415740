/*
 * Holds the overlay's switch, frame time and drawer list in function-local statics, and adds the
 * overlay to a frame when switched on. With a main camera, the grid, the colliders and then the
 * registered drawers go through one DebugDraw; the frame time label follows in any case. The
 * registered reset covers the switch and the time but not the drawers.
 */
#include "engine/app/DebugOverlay.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/app/DebugDraw.h"
#include "engine/base/Application.h"
#include "engine/base/ClassStatics.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraList.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

struct OverlayState {
    bool enabled = false;
    float frameMs = 0.0f;
};

OverlayState& overlayState() {
    static OverlayState s;
    return s;
}

// Built on first use, so a drawer can be added while other files' statics are still being
// initialised.
std::vector<DebugOverlay::Drawer>& overlayDrawers() {
    static std::vector<DebugOverlay::Drawer> list;
    return list;
}

[[maybe_unused]] const int kOverlayReset =
    ClassStatics::Register([] { overlayState() = OverlayState{}; });

constexpr Color kOverlayBlockedCell{1.0f, 0.2f, 0.2f, 0.28f};
constexpr Color kOverlayGridEdge{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color kOverlaySolid{0.2f, 0.9f, 1.0f, 0.9f};
constexpr Color kOverlayTrigger{1.0f, 0.3f, 0.9f, 0.9f};

void DrawOverlayGrid(Scene& scene, DebugDraw& draw, const Bounds& view) {
    auto* nav = scene.findSystem<PathfindingService>();
    if (!nav) return;
    const GridGraph& g = nav->graph();
    const int count = g.NodeCount();
    if (count <= 0) return;
    const float half = g.NodeSize() * 0.5f;
    const Vector2 lo{view.min().x, view.min().y};
    const Vector2 hi{view.max().x, view.max().y};
    // The extents start inverted so that the first node replaces them. The count check above
    // ensures that at least one node does.
    Vector2 gridMin{1e30f, 1e30f}, gridMax{-1e30f, -1e30f};
    for (NodeIndex n = 0; n < count; ++n) {
        const Vector2 p = g.NodePosition(n);
        // Widened before the skips below, so the outline spans the whole grid and not just the
        // blocked cells in view. With a node size of 1, a node at (3, 2) covers 2.5 to 3.5 by 1.5
        // to 2.5.
        gridMin = {std::min(gridMin.x, p.x - half), std::min(gridMin.y, p.y - half)};
        gridMax = {std::max(gridMax.x, p.x + half), std::max(gridMax.y, p.y + half)};
        if (g.IsWalkable(n)) continue;
        if (p.x + half < lo.x || p.x - half > hi.x || p.y + half < lo.y || p.y - half > hi.y)
            continue;
        draw.FillBox({p.x - half, p.y - half}, {p.x + half, p.y + half}, kOverlayBlockedCell);
    }
    draw.Box(gridMin, gridMax, kOverlayGridEdge, 1.0f);
}

void DrawOverlayColliders(DebugDraw& draw, const Bounds& view) {
    // The flag is shared with every other physics query, so it is changed for this one call and
    // then put back; triggers must be found whatever the game has set.
    const bool hitTriggers = Physics2D::queriesHitTriggers;
    Physics2D::queriesHitTriggers = true;
    const auto colliders = Physics2D::OverlapAreaAll(
        {view.min().x, view.min().y}, {view.max().x, view.max().y}, Physics2D::AllLayers);
    Physics2D::queriesHitTriggers = hitTriggers;
    for (const Collider2D* c : colliders) {
        // The outline shows the collider's bounds, not its exact shape.
        const Bounds b = c->bounds();
        draw.Box({b.min().x, b.min().y}, {b.max().x, b.max().y},
                 c->isTrigger ? kOverlayTrigger : kOverlaySolid, 1.5f);
    }
}

}  // namespace

// Returns the number of drawers after adding, so the first gets 1. Having a result lets a caller
// register from a static initialiser.
int DebugOverlay::AddDrawer(Drawer drawer) {
    overlayDrawers().push_back(std::move(drawer));
    return static_cast<int>(overlayDrawers().size());
}

bool DebugOverlay::enabled() { return overlayState().enabled; }
void DebugOverlay::SetEnabled(bool on) { overlayState().enabled = on; }
void DebugOverlay::SetFrameMilliseconds(float ms) { overlayState().frameMs = ms; }
float DebugOverlay::frameMilliseconds() { return overlayState().frameMs; }

void DebugOverlay::Append(Scene& scene, DrawList& out) {
    if (!overlayState().enabled) return;
    Camera* cam = CameraList::Main(&scene);
    if (cam) {
        DebugDraw draw(*cam, out);
        const Bounds view = cam->viewBounds();
        DrawOverlayGrid(scene, draw, view);
        DrawOverlayColliders(draw, view);
        // Calling an empty std::function would throw, so empty drawers are passed over.
        for (const Drawer& d : overlayDrawers())
            if (d) d(scene, draw);
    }
    // The frame time stays readable without a camera too.
    char text[64];
    const float ms = overlayState().frameMs;
    std::snprintf(text, sizeof(text), "frame %.1f ms", static_cast<double>(ms));
    DrawCommand label;
    label.kind = DrawKind::Text;
    label.text = text;
    label.fontPixels = 18.0f;
    label.textAnchor = 0;
    label.size = {220.0f, 26.0f};
    // Sizes are halved because commands are placed by their centre, with y counted upwards. On a
    // screen 1080 pixels high the centre is (120, 1059), which leaves 10 pixels at the left and 8
    // at the top.
    label.center = {10.0f + label.size.x * 0.5f,
                    static_cast<float>(Application::screenHeight()) - 8.0f - label.size.y * 0.5f};
    // Copied once the placement is final, so the backing has exactly the label's rectangle; it
    // enters the list ahead of the text.
    DrawCommand back = label;
    back.kind = DrawKind::Picture;
    back.text.clear();
    back.color = {0.0f, 0.0f, 0.0f, 0.55f};
    label.color = {1.0f, 1.0f, 0.4f, 1.0f};
    out.commands.push_back(std::move(back));
    out.commands.push_back(std::move(label));
}

}  // namespace engine
