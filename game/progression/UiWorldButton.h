#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/WORLD.h"

namespace game {

class BalaoTip;
class GameMaster;
class PlayerController;
class UnlockWorld;

// One entry of the book list: a world (a book, or the hub van), its arrival point, the book's
// locked or open picture, and a target for dragged items, which it sends to a free teleporter
// slot among its arrival point's children. It swells while an item hovers over it and pulses
// once when one is sent. Whether the entry is usable is its object's engine::Button being
// enabled.
class UiWorldButton : public engine::Behaviour {
    ORVIK_COMPONENT("UiWorldButton")
  public:
    static constexpr float kHeight = 110.0f;  // the settled height
    static constexpr int kSentSound = 7;      // interface sound of an item sent

    // Scene settings.
    engine::Ref<engine::SceneObject> posWorld;  // arrival point; its children are the drop slots
    WORLD worldButton = WORLD::Medieval;
    std::shared_ptr<engine::Sprite> cantSendImg;  // balloon picture: that world is full
    engine::Ref<UnlockWorld> unlockWorld;
    engine::Ref<engine::SceneObject> newUnlocked;  // the new-book mark
    engine::Ref<engine::SceneObject> setaHere;     // arrow at the current world
    std::shared_ptr<engine::Sprite> livroDesbloqueado;
    engine::Ref<engine::Image> imgLivro;
    engine::Ref<engine::Image> imgAberto;  // optional
    std::shared_ptr<engine::Sprite> qntChaveAbrir;
    // The entry's button that the world-change fade presses, disables and enables (optional).
    engine::Ref<engine::Button> bt_PnLivros;
    // The scenery loaded from "Cenarios/" when the player travels here, and its parent.
    std::string cenarioAtivar;
    engine::Ref<engine::Transform> cenarioTransform;

    // Run time.
    bool sended = false;  // an item has just been sent to this world
    engine::Ref<GameMaster> gameMaster;
    engine::Ref<PlayerController> playerController;
    engine::Ref<BalaoTip> balaoTip;
    std::vector<engine::Ref<engine::SceneObject>> posWorldChild;

    void CheckPosWorldChild();
    // Sends an object to this entry's world: a character to the arrival point, an item to the
    // first free slot (or, with none, the balloon says the world is full).
    void PutMeInMyWorld(engine::SceneObject* obj);
    void ChangeMyImage();
    // Swells (true) or settles (false).
    void Bump(bool bumpMoment);
    // The entry's click: the world change through the camera fade.
    void ChangeWorld();

    void Start() override;

  private:
    // False (and logged) when the entry names no world this scene has.
    bool CheckSettings();
    bool valid_ = true;
    bool coverHidden_ = false;  // the open picture shows over the see-through cover
    float coverAlpha_ = 1.0f;
};

}  // namespace game
