#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace game {

class BalaoTip;
class CameraFade;
class GameMaster;
class MoveObjectsUI;
class TargetMover_Touch;

// The tap detection, on the game master's object. It classifies the first touch of each tap:
// taps on the interface's own pictures and book buttons are left to them; a world item
// (tag "dynamic") becomes a dragged picture on the main canvas; a padlock-type object
// ("cadeado") gets its hint, timer or lever poked; a hub book ("livroWorld") spends keys.
// Walking itself is the touch target mover's; this component only switches its tap-to-walk flag.
// It also owns the pool of dragged pictures and knows the current one.
class EventClick : public engine::Behaviour {
    ORVIK_COMPONENT("EventClick")
  public:
    static constexpr const char* kPictureResource = "Prefebs/UI_MovingObject";
    // Moving time after which a held item follows the finger, and the longest tap that sends it
    // to the character instead.
    static constexpr float kFollowTouchAfter = 0.1f;
    static constexpr float kQuickTap = 0.15f;

    // Scene settings.
    std::shared_ptr<engine::AudioClip> clickItem;
    std::uint32_t mask = engine::Physics2D::DefaultRaycastLayers;
    std::vector<engine::Ref<engine::Image>> uiObjectFollow;  // the picture pool
    bool canFollowPlayer = true;
    std::shared_ptr<engine::Sprite> cantCatchItem;
    std::shared_ptr<engine::Sprite> onlyOrvik;

    // Run time.
    engine::Ref<GameMaster> gm;
    engine::Ref<CameraFade> camFade;
    engine::Ref<BalaoTip> balaoTipOrvik;
    engine::Ref<BalaoTip> balaoTipLunessa;
    engine::Ref<TargetMover_Touch> targetMover;
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
    engine::Ref<engine::EventSystem> eventSystem;
    engine::PointerEventData pointerEventData;
    engine::Ref<engine::SceneObject> playerOrvik;
    engine::Ref<engine::Camera> cam;
    engine::RaycastHit2D hit;
    engine::Ref<engine::SceneObject> objGO;
    engine::Ref<MoveObjectsUI> currentObjectUI;
    engine::Ref<MoveObjectsUI> moveObjectUITemp;
    bool objVoa = false;
    bool blockClick = false;
    engine::Ref<engine::SceneObject> cadeadoObjTip;
    float counting = 0.0f;
    bool onEnd = false;

    // The per-frame step, on the game master's Resume list from the first run on.
    void Resume();
    void DetectClick();
    // Shows a dragged picture for a world item and returns it.
    MoveObjectsUI* SetObjectUI(engine::SceneObject* objectClck);
    // Sends an item back to the character as a dragged picture (objUiCurrent may be empty).
    void ResetToPlayer(engine::SceneObject* obj, MoveObjectsUI* objUiCurrent);
    // True when the current picture follows the finger; otherwise lets a current one go.
    bool CheckCurrentObjectUi();
    // Gives walking back when no picture is held.
    void EndClick();

    void Start() override;

  private:
    void SetTapToWalk(bool on);
    bool SceneChangeInProgress() const;
    bool MainCharacterActive() const;
    engine::Camera* MainCamera() const;
    engine::Vector3 TouchWorldPoint(engine::Vector2 screen) const;
    bool TouchBelongsToInterface(engine::Vector2 screen);
    void TapItem(engine::SceneObject& obj, engine::Collider2D& collider);
    void TapPadlock(engine::SceneObject& obj);
    void TapBook(engine::SceneObject& obj);
    void SetGrateFlag(const char* flag, bool value);
};

}  // namespace game
