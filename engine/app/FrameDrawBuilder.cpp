/*
 * Rebuilds the draw list from nothing, each stage appending after the one before. A stage whose
 * camera or system is absent is skipped, so a scene without a main camera still gets a black
 * background, its canvases and the overlay.
 */
#include "engine/app/FrameDrawBuilder.h"

#include "engine/app/DebugOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraList.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/WorldDrawBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

void FrameDrawBuilder::Build(Scene& scene, DrawList& out) {
    out.clear();
    Camera* cam = CameraList::Main(&scene);
    out.background = cam ? cam->backgroundColor : Color::black();
    if (cam) {
        if (auto* queue = scene.findSystem<RenderQueue>())
            WorldDrawBuilder::Build(*queue, *cam, out);
    }
    if (auto* canvases = scene.findSystem<CanvasSystem>()) {
        // Must come before the canvas build, which draws from the layouts.
        canvases->UpdateLayouts();
        CanvasDrawBuilder::Build(*canvases, out);
    }
    DebugOverlay::Append(scene, out);
}

}  // namespace engine
