#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/serialize/EnumNames.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface. Its rectangle is the screen divided by the scale factor.
//
// - ScreenSpaceOverlay: world space below the canvas is screen pixels (origin bottom left).
// - ScreenSpaceCamera: the canvas sits `planeDistance` in front of its camera and follows it,
//   scaled so that it covers the view; world space below it is the game world, so a picture
//   can be moved to a character's world position.
// - WorldSpace: a rectangle placed in the world like any object, drawn through the camera.
//
// Canvases draw after the world in ascending sortingOrder (then creation order).
class Canvas : public Behaviour {
    ORVIK_COMPONENT("Canvas")
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // empty: the main camera
    float planeDistance = 10.0f;
    int sortingOrder = 0;
    // Set by the canvas scaler; 1 without one.
    float scaleFactor = 1.0f;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // The camera used by camera and world modes (nullptr for an overlay, or when there is none).
    Camera* camera() const;
    // Sizes and places the root rectangle for the current screen, then re-places the rectangles
    // below it. Called every frame before the frame steps and before drawing.
    void UpdateLayout();

    // Canvas world space <-> screen pixels.
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // Screen pixels per unit of canvas world space.
    float pixelsPerWorldUnit() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // What the last re-placing pass saw: the scene's layout version and the screen's size.
    bool laidOut_ = false;
    std::uint64_t laidOutAt_ = 0;
    Vector2 laidOutSize_{0, 0};
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1},
                 {"WorldSpace", 2});
