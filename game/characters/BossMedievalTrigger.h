#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace game {

class GameMaster;

// The starter of the medieval boss fight, on the boss room's camera area. Once the fight is
// won (saved "_lunessa_" = 1) it clears the room at its first run and switches itself off;
// otherwise it opens the gate (the boss button's padlock) and waits for Orvik to walk in.
class BossMedievalTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("BossMedievalTrigger")
  public:
    // Scene settings.
    engine::Ref<engine::SceneObject> bossMedieval;  // inactive until the fight
    engine::Ref<engine::SceneObject> orvikPlayer;
    engine::Ref<engine::SceneObject> mouseTarget;
    engine::Ref<engine::SceneObject> portao;  // carries a PassagemTrigger
    engine::Ref<engine::SceneObject> lunessaAI;
    engine::Ref<engine::SceneObject> botaoBoss;    // a padlock with an Animator and a FocusPoint
    engine::Ref<engine::SceneObject> blockVision;  // carries a BlockAreaTrigger

    // Found at run time.
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::Canvas> overlapCanvas;
    engine::Ref<engine::SceneObject> pnChaves;  // the object that carries the backpack
    engine::Ref<GameMaster> gm;

    // Orvik walked into the boss room: starts the fight.
    void AtivaBoss();
    engine::Routine StartBoss();

    void Start() override;

  private:
    bool started_ = false;
};

}  // namespace game
