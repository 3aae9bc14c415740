#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// An orthographic camera looking down -z at the 2D world. `orthographicSize` is half the
// visible height in world units; the width follows the aspect (the screen's unless set).
// Screen points are pixels with the origin at the bottom left; their z is the distance from
// the camera. Viewport points run 0..1 across the screen.
class Camera : public Behaviour {
    ORVIK_COMPONENT("Camera")
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    // 0: the screen's aspect.
    float aspectOverride = 0.0f;

    // The enabled camera tagged "MainCamera" in the running scene (else the first enabled one).
    static Camera* main();

    float aspect() const;
    void setAspect(float a) { aspectOverride = a; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Pixels per world unit on screen.
    float pixelsPerUnit() const;
    // The world rectangle the camera shows.
    Bounds viewBounds() const;
    // Half the visible width and height in world units (unrotated).
    Vector2 halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
