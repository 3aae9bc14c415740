#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class BoundCamera;
class GameMaster;
class InputAccelerometer;
class PlayerController;

// A player character's reactions to the trigger areas it walks into, by the area's tag: doors
// and camera areas ("changeScene"), book keys ("chave"), climbing, focus points, tutorials and
// footstep sets.
class ColliderTriggerPlayer : public engine::Behaviour {
    ORVIK_COMPONENT("ColliderTriggerPlayer")
  public:
    // The analytics event a book key or medallion sends: medallions go as "Medallion" with the
    // value as its group parameter, every other key as an event of that name.
    struct KeyEvent {
        std::string event;
        std::string group;  // empty: no parameter
    };
    static std::optional<KeyEvent> KeyAnalytics(std::string_view keyObjectName);

    // Scene setting: shows the caught key during the end game.
    engine::Ref<engine::SpriteRenderer> chaveAnimCatch;

    engine::Ref<GameMaster> gm;
    engine::Ref<engine::Camera> cam;
    engine::Ref<BoundCamera> boundCamera;
    engine::Ref<PlayerController> playerController;
    engine::Ref<InputAccelerometer> inputAccelerometer;
    engine::Ref<engine::SceneObject> goCollided;  // the last "changeScene" area entered

    void SendKeyAnalytics(const std::string& objName);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void TakeReferences();
    void EnterChangeScene(engine::SceneObject& area);
    void EnterKey(engine::SceneObject& key);
    void EnterTutorial(engine::SceneObject& area);
    void EnterFocusPoint(engine::SceneObject& area);
    void SetAnimBool(const char* name, bool value);
};

}  // namespace game
