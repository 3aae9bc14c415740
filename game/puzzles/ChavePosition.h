#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/EaseType.h"

namespace game {

class ChaveClass;
class EventClick;

// The places of a world item: where it started, where it was last taken, and the local
// position to save under the item's name ((0,0,0) means no saved placement).
class ChavePosition : public engine::Behaviour {
    ORVIK_COMPONENT("ChavePosition")
  public:
    engine::Vector2 posIni;                        // local position at start, in worldFather
    engine::Ref<engine::SceneObject> worldFather;  // the item's parent at start
    engine::Vector3 posAtual;    // world position where it was last taken, or its slot elsewhere
    engine::Vector3 posLocal;    // local position to save and restore
    bool changingWorld = false;  // a book button gave it a slot in another world
    engine::Ref<EventClick> eventClick;
    engine::Ref<ChaveClass> chaveClass;
    bool init = false;
    // Declared for the scene; nothing reads them.
    EaseType ease = EaseType::Linear;
    bool actvTween = false;
    engine::Ref<engine::SceneObject> nghtTween;
    bool overlap = false;

    void Init();
    // Restores a saved placement and the saved lit or filled state (after the saved-game loader
    // has set posLocal and the item's world).
    void Load();
    // Back under worldFather at (posIni.x, posIni.y, 0) local.
    void ResetPosIni();
    // Shows the item as a dragged picture again.
    void ResetPosBefore();
    // Saves posLocal and the item's world under the item's name.
    void SavePos();

    void Start() override;
};

}  // namespace game
