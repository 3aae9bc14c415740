#pragma once

#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class Canvas;
class Graphic;
class GraphicRaycaster;
class Selectable;
class HorizontalLayoutGroup;

// The scene's interface: keeps every canvas laid out for the screen, lets the event system
// deliver the pointer before the frame steps, keeps control tints current and hands the
// canvases out in drawing order.
class CanvasSystem : public SceneSystem {
  public:
    explicit CanvasSystem(Scene& scene) : scene_(scene) {}
    // Before the other systems, so the pointer-over-interface test is ready for every step.
    int order() const override { return -100; }

    void BeforeUpdate() override;
    void Render() override;

    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddRaycaster(GraphicRaycaster& r);
    void RemoveRaycaster(GraphicRaycaster& r);
    void AddSelectable(Selectable& s);
    void RemoveSelectable(Selectable& s);
    void AddLayoutGroup(HorizontalLayoutGroup& g);
    void RemoveLayoutGroup(HorizontalLayoutGroup& g);

    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<GraphicRaycaster*>& raycasters() const { return raycasters_; }
    // Root canvases back to front: ascending sortingOrder, then creation order.
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;

    // Lays out every canvas for the current screen.
    void UpdateLayouts();
    void RefreshTints();

  private:
    Scene& scene_;
    std::vector<Canvas*> canvases_;
    std::vector<GraphicRaycaster*> raycasters_;
    std::vector<Selectable*> selectables_;
    std::vector<HorizontalLayoutGroup*> layoutGroups_;
};

}  // namespace engine
