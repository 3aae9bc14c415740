#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/EnumNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzles/itemStatus.h"
#include "game/tween/EaseType.h"

namespace game {

class ChaveClass;
class ChavePosition;
class EventClick;
class GameMaster;
class InputAccelerometer;
class UiWorldButton;

// A dragged item picture on the main canvas: the inventory form of a world item while the
// player holds or carries it. It hovers beside the main character (SeguindoPlayer), follows
// the finger (SeguindoTouch), is put down when let go (Desligando) or flies back to where the
// item was taken (Reset). Putting it down tests the spot (obstacle layers 10 and 11, the NPC
// layer 14, occupied padlocks) and either puts the world item back there, saving its
// placement, or shakes the picture and sends the item back.
//
// The picture's position lives in the canvas; world points are converted through the main
// camera, so the canvas may be drawn over the camera or on screen.
class MoveObjectsUI : public engine::Behaviour {
    ORVIK_COMPONENT("MoveObjectsUI")
  public:
    static constexpr const char* kShadowResource = "Prefebs/UI_MovingObject_Shadow";
    static constexpr const char* kBookTag = "BookUIChangeWorld";
    static constexpr int kObstacleLayerA = 10;
    static constexpr int kObstacleLayerB = 11;
    static constexpr int kNpcLayer = 14;
    static constexpr float kHoverDistance = 1.5f;
    static constexpr float kPictureAlpha = 0.75f;
    static constexpr float kDropScale = 0.7f;
    // Refusals answered by a return before the item goes back to the character.
    static constexpr float kMaxReturns = 3.0f;

    // Side of the character the picture hovers on.
    enum class DirectionItem : int {
        baixo = 0,
        baixo_direita = 1,
        direita = 2,
        cima_direita = 3,
        cima_esquerda = 4,
        esquerda = 5,
        baixo_esquerda = 6,
    };

    DirectionItem direcaoAtual = DirectionItem::direita;
    int current = 0;  // index into delta for the wobble and the shake
    float speed = 3.0f;
    engine::Vector2 scaleTo{1.0f, 1.0f};
    std::shared_ptr<engine::AudioClip> chaveEnviado;
    std::shared_ptr<engine::AudioClip> itemChaoClip;
    engine::Vector3 posReset;
    bool activeResPos = false;
    engine::Ref<engine::GraphicRaycaster> m_Raycaster;
    engine::Ref<engine::EventSystem> m_EventSystem;
    engine::PointerEventData m_PointerEventData;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<GameMaster> gameMaster;
    std::vector<engine::Ref<engine::SceneObject>> tweenGO;  // wobble and shake tweens
    engine::Ref<engine::SceneObject> tweenMove;             // never assigned
    bool resetPosBool = false;
    EaseType ease = EaseType::SineEaseInOut;
    engine::Ref<engine::SceneObject> bookWorld;
    engine::Ref<engine::SceneObject> clickedGO;
    engine::Ref<engine::SceneObject> uiShadowGO;
    bool objVoa = false;
    bool lockCamera = false;   // jump to the hover point instead of gliding
    std::vector<float> delta;  // z angles of the wobble and the shake
    engine::Vector2 lastTouchPosition;
    engine::Vector2 temp;
    engine::Vector2 ViewportPosition;
    engine::Vector2 WorldObject_ScreenPosition;
    engine::Ref<engine::RectTransform> CanvasRect;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Animator> animPlayer;
    float direction = 0.0f;
    bool onStart = false;
    engine::Ref<InputAccelerometer> inputAccelerometer;
    engine::Ref<ChaveClass> chaveClass;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<ChavePosition> chavePosition;
    bool overMenu = false;
    float tryingReset = 0.0f;
    bool playOnceSound = false;
    engine::Ref<engine::Image> thisImageComponent;
    itemStatus status = itemStatus::Desligado;
    engine::Ref<UiWorldButton> worldButton;
    engine::Ref<engine::SceneObject> copyClickedGO;

    // A touch on the picture itself (bound on the template).
    void ClickedObjectUI();
    // Puts the world item down at the picture's spot.
    void EndClick();
    // Starts or continues the return to posReset.
    void ResetPositionObj();
    // The refusal shake; afterwards the item goes back to the character or to where it was taken.
    void FastTilt(bool resetToPlayer);
    // The idle wobble.
    void Tilt();
    // Switches the picture off and gives the world item its flame or water child back.
    void DesactiveThis();

    // The drop check: true to put the item down at once.
    bool CanPutHere();
    // The spot test while dragging: false over obstacles, NPCs and occupied padlocks.
    bool CheckCanPutHere();
    // The per-frame step, on the game master's Resume list from creation on.
    void Resume();
    // Hovering beside the character, and following the finger.
    void FloatObject();
    void FollowMouse();

    // World point -> the picture's canvas point (anchored to the canvas centre).
    engine::Vector2 PosWorldInCavas(engine::Vector3 pos);
    // The side picked for a facing angle ("direction"); 68 to below 113 keeps `previous`.
    static DirectionItem SideFor(float facing, DirectionItem previous);
    static engine::Vector2 SideVector(DirectionItem side);
    // One frame of the glide toward the hover point (critically damped, zero start speed).
    static engine::Vector3 Glide(engine::Vector3 from, engine::Vector3 to, float dt);

    engine::Routine MoveDown(engine::Vector3 posWorld);
    engine::Routine ScaleObject();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandEffectBackToItem();
    void CacheItemComponents();
    GameMaster* MainGameMaster() const;
    bool MainCharacterActive() const;
    engine::Camera* MainCamera() const;
    engine::Canvas* PictureCanvas() const;
    EventClick* Tap() const;
    // The picture's point in the game world, and placing it at one.
    engine::Vector3 PictureWorldPoint() const;
    void PlacePictureAtWorld(engine::Vector3 world);
    engine::Vector2 PictureScreenPoint() const;
    std::vector<engine::RaycastResult> RaycastInterface() const;
    // The first enabled world book button under the picture, which is handed the item.
    void SendToBookUnder();
    bool IsBlocking(const engine::Collider2D& c) const;
    void ComplainIfNpc(const engine::Collider2D& c) const;
    void SetPictureColour(bool free);
    void ShowWorldItem(bool withEffectChild, bool withColliders);
    void DestroyTweens();
    void FastTiltStep(bool resetToPlayer);
    void PlayFloorSound();
};

}  // namespace game

ORVIK_ENUM_NAMES(game::MoveObjectsUI::DirectionItem, {"baixo", 0}, {"baixo_direita", 1},
                 {"direita", 2}, {"cima_direita", 3}, {"cima_esquerda", 4}, {"esquerda", 5},
                 {"baixo_esquerda", 6});
