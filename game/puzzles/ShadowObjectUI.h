#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The drop shadow of a dragged item picture: it copies the picture's look and sinks below it,
// further for lighter items; its dust particles grow with the item's weight.
class ShadowObjectUI : public engine::Behaviour {
    ORVIK_COMPONENT("ShadowObjectUI")
  public:
    engine::Vector2 offset{-3.0f, -3.0f};  // not read
    engine::Vector2 offsetMove;            // not read
    engine::Ref<engine::Image> uiMovableIMG;
    engine::Ref<engine::Image> uiShadowIMG;
    engine::Ref<engine::SceneObject> objClicked;         // the picture's world item
    engine::Ref<engine::RectTransform> uiMovableTransf;  // the picture; set by it
    float speed = 0.0f;
    engine::Vector2 moveDownOffset;
    float moveDown = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // The drop below the picture and the dust size for an item weight (Peso1..Peso3).
    static float MoveDownFor(int peso);
    static float ParticleSizeFor(int peso);

    // The per-frame step, on the game master's Resume list from the first run on.
    void Resume();

    void OnEnable() override;
    void Start() override;

  private:
    bool collected_ = false;
};

}  // namespace game
