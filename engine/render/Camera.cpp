/*
 * Converts points between world, viewport and screen space for an orthographic camera and
 * registers the camera while it is enabled. World and screen points meet in viewport space: one
 * side applies the transform and the visible size, the other only scales by the pixel size.
 * OnEnable and OnDisable keep CameraList current, and main() searches that list for the running
 * scene.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/base/Application.h"
#include "engine/render/CameraList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

Camera* Camera::main() { return CameraList::Main(Scene::current()); }

float Camera::aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// Clamped to at least 1, so the divisions by pixel size below stay defined when the screen reports
// zero.
int Camera::pixelWidth() const { return std::max(1, Application::screenWidth()); }
int Camera::pixelHeight() const { return std::max(1, Application::screenHeight()); }

// The screen height covers 2 * orthographicSize units: 1080 pixels at size 5 give 1080 / 10 = 108.
float Camera::pixelsPerUnit() const {
    return orthographicSize > 0.0f ? static_cast<float>(pixelHeight()) / (2.0f * orthographicSize)
                                   : 1.0f;
}

Bounds Camera::viewBounds() const {
    Vector3 c[4] = {ViewportToWorldPoint({0, 0, 0}), ViewportToWorldPoint({0, 1, 0}),
                    ViewportToWorldPoint({1, 1, 0}), ViewportToWorldPoint({1, 0, 0})};
    Vector3 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        // A rotated camera gives tilted corners, so the box encloses them and can be larger than
        // the view. The huge z range keeps depth from limiting the bounds.
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), -1e9f};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 1e9f};
    }
    return Bounds::FromMinMax(lo, hi);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // The position comes off before the rotation is undone; ViewportToWorldPoint applies the
    // inverse steps in the opposite order. With size 5 and aspect 2, a local x of 5 gives 5 / 20 +
    // 0.5 = 0.75.
    Vector3 local = t.rotation().inverse() * (world - t.position());
    float halfH = orthographicSize;
    float halfW = halfH * aspect();
    return {local.x / (2.0f * halfW) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform& t = transform();
    float halfH = orthographicSize;
    float halfW = halfH * aspect();
    Vector3 local{(v.x - 0.5f) * 2.0f * halfW, (v.y - 0.5f) * 2.0f * halfH, v.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

void Camera::OnEnable() { CameraList::Add(*this); }
void Camera::OnDisable() { CameraList::Remove(*this); }

ORVIK_REGISTER_COMPONENT(engine::Camera, "Camera", s) {
    s.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("aspect", &Camera::aspectOverride);
}

}  // namespace engine
