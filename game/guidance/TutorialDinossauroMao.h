#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class ChaveClass;
class GameMaster;
class Tips;
class TutorialAcelerometer;
class UIController;

// The hand hint for sending an item to another world: a hand on the interface closes on an item
// in the world, carries it to the medieval world's entry of the book list and opens there, and
// the entry bumps, again and again until the item has been sent away. Then a short scene behind
// a fade shows where the item arrived. Movement stays blocked while it runs.
class TutorialDinossauroMao : public engine::Behaviour {
    ORVIK_COMPONENT("TutorialDinossauroMao")
  public:
    static constexpr const char* kPrecedingText = "txt_game_tutorial_3";
    static constexpr const char* kArrivalScenery = "Cenarios/Tutorial_CenarioDropItem";

    // Scene settings.
    float speed = 1.0f;
    engine::Color colorAlpha{1, 1, 1, 0};
    engine::Ref<engine::SceneObject> blockArea;
    engine::Ref<engine::SceneObject> objWorld;
    engine::Ref<engine::SceneObject> objUI;  // must be empty: the hand is made only then
    engine::Ref<engine::SceneObject> desafioPlantaObj;
    std::shared_ptr<engine::Sprite> maoSprite;
    engine::Ref<engine::RectTransform> CanvasRect;
    engine::Ref<engine::RectTransform> mochilaRect;
    engine::Ref<engine::RectTransform> medievalRect;  // carries a UiWorldButton
    engine::Ref<engine::Button> btLivros;
    engine::Ref<ChaveClass> chaveObjWorld;
    engine::Ref<Tips> cadeadoPlantaTips;
    engine::Ref<TutorialAcelerometer> tutorialAcelerometer;
    std::vector<engine::Ref<engine::SceneObject>> chavesObjs;
    engine::Ref<engine::SceneObject> dropItemWorld;
    engine::Ref<engine::SceneObject> objDropado;
    // Set by the text display when the preceding text has been dismissed.
    bool actve = false;

    // Run time.
    engine::Ref<engine::SceneObject> maoUI;
    engine::Ref<engine::RectTransform> maoRect;
    engine::Vector2 ViewportPosition;
    engine::Vector2 WorldObject_ScreenPosition;
    engine::Ref<UIController> uiController;
    engine::Ref<GameMaster> gm;
    bool init = false;

    // The canvas position of a world point, kept in WorldObject_ScreenPosition.
    engine::Vector2 PosWorldInCavas(float x, float y);
    // The per-frame step: the item has been sent away.
    void Resume();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Init();
    bool ItemInDinossauro() const;
    engine::Routine StartTutorial();
    engine::Routine DisableTutorial();
    engine::Routine FadeHand(bool in);
    void SetHandAlpha(float a);
    void SetItemsInput(bool on);
    void SetOrvikTilt(bool on);
    void SetCantMove(bool on);
    void Rescan();
    engine::Image* HandImage() const;
    engine::Vector2 CanvasPositionOf(const engine::RectTransform& rect) const;

    float elapsed_ = 0.0f;
};

}  // namespace game
