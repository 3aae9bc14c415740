/*
 * Keeps a canvas rectangle fitted to the screen and converts between canvas world space and screen
 * pixels. UpdateLayout sizes and places a root screen-space canvas, then re-places the rectangles
 * below it if something changed; nested and world-space canvases skip the first part. The
 * conversions go through camera(), and without a camera they treat world units as pixels, which
 * matches how UpdateLayout places an overlay.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, since from its own object the canvas would find itself.
    Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>(true);
}

Camera* Canvas::camera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace) {
        Vector2 screen{static_cast<float>(Application::screenWidth()),
                       static_cast<float>(Application::screenHeight())};
        auto* scaler = gameObject().GetComponent<CanvasScaler>();
        scaleFactor = (scaler && scaler->enabled()) ? scaler->ScaleFactorFor(screen) : 1.0f;
        // The factor divides the screen size below, so it must not be zero: 1920x1080 at factor 2
        // gives a 960x540 rectangle.
        if (scaleFactor <= 0.0f) scaleFactor = 1.0f;
        rt->drivenByCanvas = true;
        rt->drivenSize = screen / scaleFactor;
        // The pivot is centred because the position set below is the middle of the screen or view.
        rt->pivot_ = {0.5f, 0.5f};
        Transform& t = transform();
        Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? camera() : nullptr;
        if (cam) {
            const Transform& ct = cam->transform();
            t.setPosition(ct.position() + ct.rotation() * Vector3{0, 0, planeDistance});
            t.setRotation(ct.rotation());
            // The view is 2 * orthographicSize units high. With size 5, a 1080 pixel high screen
            // and factor 2, s is 20/1080, so the 540 high rectangle spans 10 world units, the
            // whole view.
            float worldPerPixel = 2.0f * cam->orthographicSize / screen.y;
            float s = scaleFactor * worldPerPixel;
            t.setLocalScale({s, s, s});
        } else {
            t.setPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
            t.setRotation(Quaternion::identity());
            t.setLocalScale({scaleFactor, scaleFactor, scaleFactor});
        }
    }
    // Nothing that places a rectangle has changed since the last pass: it would move nothing.
    const std::uint64_t version = scene().layoutVersion();
    if (laidOut_ && version == laidOutAt_ && rt->drivenSize == laidOutSize_) return;
    rt->Relayout();
    laidOut_ = true;
    // The version is read again after the pass, so that changes Relayout itself makes to it do not
    // cause another pass next time.
    laidOutAt_ = scene().layoutVersion();
    laidOutSize_ = rt->drivenSize;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* cam = camera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (Camera* cam = camera()) {
        float depth = renderMode == RenderMode::ScreenSpaceCamera ? planeDistance : 0.0f;
        // Depth is the difference in z, which suits a camera looking along z: a canvas at 0 and a
        // camera at -10 give 10.
        if (renderMode == RenderMode::WorldSpace)
            depth = transform().position().z - cam->transform().position().z;
        return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    return {screen.x, screen.y, 0};
}

float Canvas::pixelsPerWorldUnit() const {
    if (Camera* cam = camera()) return cam->pixelsPerUnit();
    return 1.0f;
}

void Canvas::Awake() { UpdateLayout(); }

void Canvas::OnEnable() { scene().system<CanvasSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* s = scene().findSystem<CanvasSystem>()) s->RemoveCanvas(*this);
}

ORVIK_REGISTER_COMPONENT(engine::Canvas, "Canvas", s) {
    s.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder, FieldRule::SortingOrder());
}

}  // namespace engine
