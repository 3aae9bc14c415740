#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "game/characters/baseNPC.h"

namespace game {

// The hummingbird by a padlock: plays an idle action now and then; once its padlock is solved
// and a piece tagged "cadeado" reaches it, it flies away ("embora") and shows the key it hid.
class beijaFlorNPC : public baseNPC {
    ORVIK_COMPONENT("beijaFlorNPC")
  public:
    engine::Ref<engine::SpriteRenderer> chave;  // the key it reveals

    bool keepsKey() const { return actveChave; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    void Init() override;
    void Resume() override;

  private:
    engine::Routine RevealKey();

    bool actveChave = false;
};

}  // namespace game
