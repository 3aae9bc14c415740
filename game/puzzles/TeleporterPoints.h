#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// An arrival slot for items sent from another world. It holds at most one item, saved by name
// under the slot's name, and lifts that item's drawing order by the slot's index among its
// siblings so that items in later slots are drawn in front.
class TeleporterPoints : public engine::Behaviour {
    ORVIK_COMPONENT("TeleporterPoints")
  public:
    // Scene settings.
    float size = 0.5f;                              // editor marker only
    engine::Color myColor{1.0f, 0.0f, 0.0f, 1.0f};  // editor marker only
    engine::Ref<engine::SceneObject> teleportedGO;
    int orderLayerObj = 0;  // not read

    // State.
    int siblingPos = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriterenderers;
    std::vector<engine::Ref<engine::SpriteMask>> spriteMask;

    // Stores the held item's name (or "") under the slot's name.
    void Save();
    // Takes the item whose name is saved under the slot's name, when the item registry knows it.
    void Load();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void LiftOrder(bool save);
    void LowerOrder();
    bool ownSpriteRaised_ = false;
};

}  // namespace game
