#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "game/characters/baseNPC.h"

namespace game {

class ChaveLivro;

// The mermaid by a padlock: plays idle actions; once the padlock is solved she holds out the
// book key it released ("dandoChave") while the key waits in the world, then wears a crown
// ("coroa").
class sereiaNPC : public baseNPC {
    ORVIK_COMPONENT("sereiaNPC")
  public:
    bool crowned() const { return coroaPosta; }
    bool playingAction() const { return animTocando; }

    void OnEnable() override;

  protected:
    void Init() override;
    void Resume() override;

  private:
    engine::Routine WaitIdle();

    engine::Ref<ChaveLivro> chaveLiberada;
    bool animTocando = false;
    bool coroaPosta = false;
    bool heldOut = false;  // the key has been out in her hand
};

}  // namespace game
