#pragma once

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace game {

class BossPirata;
class BoundCamera;
class FocusPoint;
class GameMaster;

// Starts the pirate fight when a lever first puts its statue in place: the characters stop,
// the camera looks at the boss ship, the boss arrives, the gangway goes, and after the first
// exchange of fire the player gets control back on the deck.
class BossPirataTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("BossPirataTrigger")
  public:
    static constexpr float kBattleFocusSeconds = 2.0f;

    // Scene settings.
    engine::Ref<BossPirata> bossPirata;  // inactive until the fight
    engine::Ref<engine::SceneObject> ponte;
    engine::Ref<engine::SceneObject> block;
    engine::Vector3 minCameraPos;
    engine::Vector3 maxCameraPos;
    float cameraZoom = 5.0f;

    // Run time.
    engine::Ref<engine::SceneObject> mouseTarget;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::SceneObject> pnChaves;  // the backpack's object
    engine::Ref<BoundCamera> boundCamera;
    engine::Ref<GameMaster> gm;
    bool startBattle = false;
    engine::Ref<FocusPoint> focusPoint;

    void StartBossPirata();
    engine::Routine ActiveBossPirata();

    void OnEnable() override;

  private:
    void CharacterAnim(const char* name, bool value);
};

}  // namespace game
