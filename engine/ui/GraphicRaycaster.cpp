/*
 * Answers which graphics of one canvas lie under a screen point. Raycast turns the point into the
 * canvas's world space, then walks the canvas's objects from parent to child, carrying the matrix,
 * the parent's rectangle and the blocking state down instead of climbing the ancestors again for
 * each object. Graphics are numbered in walk order, and the new hits are then sorted by that
 * number, highest first. OnEnable and OnDisable add the raycaster to the scene's CanvasSystem and
 * take it away again.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentKind.h"

namespace engine {

namespace {

// Local -> world as a 3 x 4 matrix, built up the hierarchy once per walk.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine Local(const Transform& t) {
        Affine a;
        Quaternion q = t.localRotation();
        Vector3 s = t.localScale();
        Vector3 p = t.localPosition();
        a.m[0][3] = p.x;
        a.m[1][3] = p.y;
        a.m[2][3] = p.z;
        // Without rotation the columns are just the scales on the diagonal, so the three
        // quaternion products below are skipped.
        if (q == Quaternion::identity()) {
            a.m[0][0] = s.x;
            a.m[1][1] = s.y;
            a.m[2][2] = s.z;
            return a;
        }
        Vector3 cx = q * Vector3{s.x, 0, 0}, cy = q * Vector3{0, s.y, 0},
                cz = q * Vector3{0, 0, s.z};
        const Vector3 cols[3] = {cx, cy, cz};
        for (int c = 0; c < 3; ++c) {
            a.m[0][c] = cols[c].x;
            a.m[1][c] = cols[c].y;
            a.m[2][c] = cols[c].z;
        }
        a.m[0][3] = p.x;
        a.m[1][3] = p.y;
        a.m[2][3] = p.z;
        return a;
    }
    Affine operator*(const Affine& b) const {
        Affine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                // The unwritten fourth row of b is 0 0 0 1, so this matrix's own translation
                // enters the fourth column only.
                float v = j == 3 ? m[i][3] : 0.0f;
                for (int k = 0; k < 3; ++k) v += m[i][k] * b.m[k][j];
                r.m[i][j] = v;
            }
        }
        return r;
    }
    // The local (x, y) on this object's plane that lies under the world point (seen along z).
    bool Unproject(Vector2 world, Vector2& out) const {
        float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
        // With local z = 0 only the upper left 2 x 2 part counts, and it is inverted directly. For
        // scale 2 and translation (10, 10), world (14, 10) gives det 4, x = 4, y = 0 and local (2,
        // 0). A determinant near zero means the plane is scaled flat or seen edge-on, so no single
        // local point exists.
        float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) return false;
        float x = world.x - m[0][3], y = world.y - m[1][3];
        out = {(d * x - b * y) / det, (a * y - c * x) / det};
        return true;
    }
};

// Worldly ancestors of the canvas (a camera rig) as one matrix.
Affine above(const Transform* t) {
    // Past the root the product starts from the identity matrix.
    if (!t) return {};
    return above(t->parent()) * Affine::Local(*t);
}

// One depth-first walk of a canvas in drawing order, testing every target against the point.
struct Walk {
    const GraphicRaycaster& caster;
    const Canvas& canvas;
    Vector2 screen;
    Vector2 world;
    std::vector<RaycastResult>& out;
    int depth = 0;
    std::vector<Graphic*> graphics;  // of the object being visited

    // parentRect is null at the canvas itself. blocked is passed by value, so a group affects its
    // own subtree but not its siblings.
    void visit(const Transform& t, const Affine& parent, const Rect* parentRect, bool blocked) {
        const SceneObject& o = t.gameObject();
        if (!o.activeInHierarchy()) return;
        Affine m = parent * Affine::Local(t);
        RectTransform* rt = nullptr;
        bool clips = false;
        // The list is shared by all levels of the recursion, which works because it is used up
        // before the first child is visited.
        graphics.clear();
        for (auto& c : o.components()) {
            switch (KindOf(*c)) {
                case UiComponentKind::RectTransform:
                    if (!rt) rt = static_cast<RectTransform*>(c.get());
                    break;
                case UiComponentKind::CanvasGroup: {
                    // blocked means that hits are refused: once a parent group has blocksRaycasts
                    // off, a group below with it on stays refused, unless ignoreParentGroups lets
                    // it decide alone. A disabled group changes nothing.
                    auto* g = static_cast<CanvasGroup*>(c.get());
                    if (g->enabled())
                        blocked = g->ignoreParentGroups ? !g->blocksRaycasts
                                                        : (blocked || !g->blocksRaycasts);
                    break;
                }
                case UiComponentKind::ClipMask:
                    clips = clips || static_cast<Behaviour*>(c.get())->enabled();
                    break;
                case UiComponentKind::Graphic:
                    graphics.push_back(static_cast<Graphic*>(c.get()));
                    break;
                case UiComponentKind::Other:
                    break;
            }
        }
        Rect r{};
        bool inside = false;
        if (rt) {
            r = rt->rectWithin(parentRect);
            Vector2 local;
            inside = m.Unproject(world, local) && r.Contains(local);
        }
        for (Graphic* g : graphics) {
            // The number is used up even by a graphic that is then rejected, so depth follows the
            // drawing order and not the list of hits.
            int d = depth++;
            if (!inside || blocked || !g->raycastTarget || !g->enabled() || !g->acceptsRaycasts())
                continue;
            RaycastResult hit;
            hit.gameObject = const_cast<SceneObject*>(&o);
            hit.graphic = g;
            hit.module = const_cast<GraphicRaycaster*>(&caster);
            hit.sortingOrder = canvas.sortingOrder;
            hit.depth = d;
            hit.screenPosition = screen;
            hit.worldPosition = canvas.ScreenToWorld(screen);
            out.push_back(hit);
        }
        // A mask hides its children wherever the point is outside it.
        if (rt && !inside && clips) return;
        for (const Transform* child : t.children()) visit(*child, m, rt ? &r : parentRect, blocked);
    }
};

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return gameObject().GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(const PointerEventData& pointer,
                               std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !isActiveAndEnabled() || !c->isActiveAndEnabled()) return;
    size_t first = results.size();
    Walk walk{*this, *c, pointer.position, c->ScreenToWorld(pointer.position).xy(), results, 0, {}};
    walk.visit(c->transform(), above(c->transform().parent()), nullptr, false);
    // Only the newly appended part is sorted, so entries already in results keep their place.
    std::stable_sort(
        results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
        [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    PointerEventData p;
    p.position = screenPoint;
    std::vector<RaycastResult> out;
    Raycast(p, out);
    return out;
}

void GraphicRaycaster::OnEnable() { scene().system<CanvasSystem>().AddRaycaster(*this); }

void GraphicRaycaster::OnDisable() {
    if (auto* s = scene().findSystem<CanvasSystem>()) s->RemoveRaycaster(*this);
}

ORVIK_REGISTER_COMPONENT(engine::GraphicRaycaster, "GraphicRaycaster", s) {}

}  // namespace engine
