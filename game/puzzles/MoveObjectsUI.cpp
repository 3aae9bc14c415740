/*
 * Carries a world item as a picture on the canvas and puts it back into the world. OnEnable lays
 * the picture over clickedGO; then Resume, called through GameMaster, acts on status: hover beside
 * the player, follow the touch, drop or return. A drop passes CanPutHere, shrinks in MoveDown and
 * lands in EndClick, which places the item or completes its move to a book's world and hides the
 * picture. A refused drop wobbles through FastTilt, then returns to its old place or to the
 * character. While onStart is set, Resume starts no new state, and activeResPos puts a running
 * return before status.
 */
#include "game/puzzles/MoveObjectsUI.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundController.h"
#include "game/characters/npcController.h"
#include "game/core/GameMaster.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/movement/PlayerController.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/puzzles/ShadowObjectUI.h"
#include "game/tween/NightTween.h"
#include "game/ui/UIController.h"

namespace game {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::Wait::EndOfFrame;

namespace {

// The interface sound of a refusal.
constexpr int kRefusalSound = 8;
// A returning picture closer than this to its drop point (canvas units) lands.
constexpr float kReturnArrival = 20.0f;

// Clears the caller's own reference too, so a second call on it does nothing.
void DestroyTween(engine::Ref<SceneObject>& t) {
    if (!t) return;
    t->SetActive(false);  // no further steps before the deferred destroy
    engine::Destroy(t.get());
    t.reset();
}

// The world book button of an interface hit, when it is usable.
UiWorldButton* EnabledBookButton(const SceneObject& obj) {
    if (!obj.CompareTag(MoveObjectsUI::kBookTag)) return nullptr;
    auto* book = obj.GetComponent<UiWorldButton>();
    if (!book) return nullptr;
    auto* button = obj.GetComponent<engine::Button>();
    return button && button->enabled() ? book : nullptr;
}

}  // namespace

// --- Small helpers ---------------------------------------------------------------------------

MoveObjectsUI::DirectionItem MoveObjectsUI::SideFor(float facing, DirectionItem previous) {
    // The tests build on each other, so their order matters. 90 keeps the previous side, 150 gives
    // cima_esquerda, 250 gives baixo_esquerda and 340 gives direita. baixo is returned only when
    // it was the previous side.
    if (facing < 68.0f) return DirectionItem::cima_direita;
    if (facing < 113.0f) return previous;
    if (facing < 158.0f) return DirectionItem::cima_esquerda;
    if (facing < 203.0f) return DirectionItem::esquerda;
    if (facing < 293.0f) return DirectionItem::baixo_esquerda;
    if (facing < 338.0f) return DirectionItem::baixo_direita;
    return DirectionItem::direita;
}

// Diagonals are not normalised: (1, 1) is about 1.41 long, so the picture hovers farther from the
// player at a corner than at a side.
Vector2 MoveObjectsUI::SideVector(DirectionItem side) {
    switch (side) {
        case DirectionItem::baixo:
            return {0.0f, -1.0f};
        case DirectionItem::baixo_direita:
            return {1.0f, -1.0f};
        case DirectionItem::direita:
            return {1.0f, 0.0f};
        case DirectionItem::cima_direita:
            return {1.0f, 1.0f};
        case DirectionItem::cima_esquerda:
            return {-1.0f, 1.0f};
        case DirectionItem::esquerda:
            return {-1.0f, 0.0f};
        case DirectionItem::baixo_esquerda:
            return {-1.0f, -1.0f};
    }
    // Reached only by a value outside the enumerators, which then counts as direita.
    return {1.0f, 0.0f};
}

// Critically damped smoothing with zero start speed and a smoothing time of six frames: each
// frame covers the same share of the remaining way.
Vector3 MoveObjectsUI::Glide(Vector3 from, Vector3 to, float dt) {
    // With no frame time the division for omega below would be by zero. Otherwise x is 1/3
    // whatever dt is, damping is about 0.717, and 4/3 of that leaves about 95.6% of the way: going
    // from 0 to 10, the first frame reaches about 0.44. The pace therefore follows the number of
    // frames and not the seconds.
    if (dt <= 0.0f) return from;
    const float smoothTime = 6.0f * dt;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float damping = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = from - to;
    const Vector3 temp = change * (omega * dt);
    return to + (change + temp) * damping;
}

GameMaster* MoveObjectsUI::MainGameMaster() const {
    // Prefers the reference cached in Awake. The result can still be null, so callers have to test
    // it.
    return gameMaster ? gameMaster.get() : GameMaster::Instance();
}

EventClick* MoveObjectsUI::Tap() const {
    GameMaster* gm = MainGameMaster();
    return gm ? gm->evntClick.get() : nullptr;
}

engine::Camera* MoveObjectsUI::MainCamera() const {
    GameMaster* gm = MainGameMaster();
    return gm && gm->cam ? gm->cam.get() : engine::Camera::main();
}

engine::Canvas* MoveObjectsUI::PictureCanvas() const {
    return gameObject().GetComponentInParent<engine::Canvas>(true);
}

bool MoveObjectsUI::MainCharacterActive() const { return player && player->activeInHierarchy(); }

// Turns a world point into a canvas position measured from the centre. On an 800 x 600 canvas the
// viewport point (0.75, 0.5) becomes (600 - 400, 300 - 300) = (200, 0). Without a camera the
// centre is used. The steps of the result are also left in the member fields.
Vector2 MoveObjectsUI::PosWorldInCavas(Vector3 pos) {
    engine::Camera* cam = MainCamera();
    const Vector3 v =
        cam ? cam->WorldToViewportPoint({pos.x, pos.y, 0.0f}) : Vector3{0.5f, 0.5f, 0.0f};
    ViewportPosition = {v.x, v.y};
    const Vector2 size = CanvasRect ? CanvasRect->rect().size() : Vector2{0.0f, 0.0f};
    WorldObject_ScreenPosition = {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
    temp = WorldObject_ScreenPosition;
    return WorldObject_ScreenPosition;
}

// The interface raycast and the world spot both start from this point, so a drop tests the same
// place in both.
Vector2 MoveObjectsUI::PictureScreenPoint() const {
    engine::Canvas* canvas = PictureCanvas();
    const Vector3 p = transform().position();
    return canvas ? canvas->WorldToScreen(p) : p.xy();
}

Vector3 MoveObjectsUI::PictureWorldPoint() const {
    engine::Camera* cam = MainCamera();
    const Vector2 screen = PictureScreenPoint();
    // The depth of the result is not meant to be used: callers set z themselves, to 0 while the
    // picture moves and to -0.5 when the item is put down.
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f})
               : Vector3{screen.x, screen.y, 0.0f};
}

void MoveObjectsUI::PlacePictureAtWorld(Vector3 world) {
    engine::Camera* cam = MainCamera();
    engine::Canvas* canvas = PictureCanvas();
    // With no camera or canvas to convert through, the world coordinates are written directly and
    // the picture keeps its depth.
    if (!cam || !canvas) {
        transform().setPosition({world.x, world.y, transform().position().z});
        return;
    }
    const Vector3 screen = cam->WorldToScreenPoint({world.x, world.y, 0.0f});
    Vector3 p = canvas->ScreenToWorld(screen.xy());
    p.z = canvas->transform().position().z;  // on the canvas plane
    transform().setPosition(p);
}

std::vector<engine::RaycastResult> MoveObjectsUI::RaycastInterface() const {
    engine::GraphicRaycaster* caster = m_Raycaster.get();
    if (!caster) {
        GameMaster* gm = MainGameMaster();
        caster = gm ? gm->mainCanvasGraphicRaycast.get() : nullptr;
    }
    // FollowMouse reads an empty list as the picture being over the world, so having no raycaster
    // has the same effect.
    if (!caster) return {};
    return caster->Raycast(PictureScreenPoint());
}

void MoveObjectsUI::CacheItemComponents() {
    // Without an item the references of the last one stay as they are.
    if (!clickedGO) return;
    SceneObject& item = *clickedGO;
    chaveClass = item.GetComponent<ChaveClass>();
    // An item with a ChaveClass takes its accelerometer from there alone, even if that is null,
    // while the sprite renderer below falls back to the one on the object itself.
    inputAccelerometer =
        chaveClass ? chaveClass->inputAccelerometer.get() : item.GetComponent<InputAccelerometer>();
    spriteRenderer = chaveClass && chaveClass->returnSpriteRenderer()
                         ? chaveClass->returnSpriteRenderer()
                         : item.GetComponent<engine::SpriteRenderer>();
    boxCollider2D = item.GetComponent<engine::BoxCollider2D>();
    chavePosition = item.GetComponent<ChavePosition>();
}

void MoveObjectsUI::SetPictureColour(bool free) {
    // White leaves the sprite's own colours and red marks a blocked spot; both keep the same
    // transparency.
    if (!thisImageComponent) return;
    thisImageComponent->color = free ? engine::Color{1.0f, 1.0f, 1.0f, kPictureAlpha}
                                     : engine::Color{1.0f, 0.0f, 0.0f, kPictureAlpha};
}

void MoveObjectsUI::DestroyTweens() {
    // The list holds the wobbles of Tilt and FastTiltStep. The tween that straightens the picture
    // in MoveDown is not in it and so is untouched by this call.
    for (auto it = tweenGO.rbegin(); it != tweenGO.rend(); ++it) DestroyTween(*it);
    tweenGO.clear();
}

void MoveObjectsUI::PlayFloorSound() {
    // MoveDown calls this on each frame of the shrink, so the flag limits it to one sound per
    // drop. CanPutHere sets the flag beforehand to keep a drop on a book or an empty padlock
    // silent, and EndClick clears it.
    if (playOnceSound) return;
    playOnceSound = true;
    GameMaster* gm = MainGameMaster();
    if (gm && gm->soundController && itemChaoClip) gm->soundController->PlayAudio(itemChaoClip);
}

// Shows the world item again: its picture (a tilt item's first child), and as asked its outline
// sprite, its first child's collider, its flame or water child and its own collider.
void MoveObjectsUI::ShowWorldItem(bool withEffectChild, bool withColliders) {
    if (!clickedGO) return;
    SceneObject& item = *clickedGO;
    // A tilt item is shown through its first child and set upright; the sprite renderer is used
    // only for items without an accelerometer.
    if (inputAccelerometer) {
        if (item.transform().childCount() > 0)
            item.transform().GetChild(0)->gameObject().SetActive(true);
        inputAccelerometer->SetEnabled(true);
        item.transform().setRotation(engine::Quaternion::identity());
    } else if (spriteRenderer) {
        spriteRenderer->SetEnabled(true);
    }
    if (withEffectChild) HandEffectBackToItem();
    // An item lying in a padlock is shown with false here, which leaves its outline and colliders
    // as they were.
    if (!withColliders) return;
    if (chaveClass && chaveClass->contorno) chaveClass->contorno->SetEnabled(true);
    if (item.transform().childCount() > 0) {
        if (auto* box =
                item.transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider2D>()) {
            box->SetEnabled(true);
        }
    }
    if (boxCollider2D) boxCollider2D->SetEnabled(true);
}

bool MoveObjectsUI::IsBlocking(const engine::Collider2D& c) const {
    const SceneObject& obj = c.gameObject();
    // The item and its proxy overlap the tested area themselves and would otherwise block every
    // drop.
    if (&obj == clickedGO.get() || &obj == copyClickedGO.get()) return false;
    const int layer = obj.layer();
    if (layer == kObstacleLayerA || layer == kObstacleLayerB || layer == kNpcLayer) return true;
    // On other layers only a padlock that already holds an object blocks; an empty one must stay
    // open, or nothing could be dropped into it.
    auto* padlock = obj.GetComponent<CadeadoClass>();
    return padlock && padlock->hasPlacedObject();
}

// An NPC walker that is not busy with its other animation complains about a dropped item.
void MoveObjectsUI::ComplainIfNpc(const engine::Collider2D& c) const {
    const SceneObject& obj = c.gameObject();
    if (&obj == clickedGO.get() || &obj == copyClickedGO.get() || obj.layer() != kNpcLayer) return;
    // The controller is looked for on the direct parent of the collider's object and no higher.
    engine::Transform* parent = obj.transform().parent();
    auto* npc = parent ? parent->gameObject().GetComponent<npcController>() : nullptr;
    if (npc && npc->anim && !npc->anim->GetBool("otherAnim")) npc->anim->SetTrigger("bravo");
}

// --- Lifecycle -------------------------------------------------------------------------------

void MoveObjectsUI::Awake() {
    // Fetched first, because the player lookup and the subscription to the frame step below depend
    // on it.
    gameMaster = GameMaster::Instance();
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
    thisImageComponent = gameObject().GetComponent<engine::Image>();
    engine::Transform* parent = transform().parent();
    if (parent) {
        // PosWorldInCavas scales the viewport by the size of this rect, so the direct parent of
        // the picture has to span the whole view for the picture to lie over its item.
        CanvasRect = parent->gameObject().GetComponent<engine::RectTransform>();
        if (auto* canvas = PictureCanvas())
            m_Raycaster = canvas->gameObject().GetComponent<engine::GraphicRaycaster>();
    }
    if (SceneObject* es = scene().FindWithTag("EventSystem"))
        m_EventSystem = es->GetComponent<engine::EventSystem>();
    if (gameMaster) player = gameMaster->playerOrvik;
    if (player) {
        // The animator named by the controller is preferred; the search through the children is
        // only the fallback.
        auto* pc = player->GetComponent<PlayerController>();
        animPlayer = pc && pc->anim ? pc->anim.get()
                                    : player->GetComponentInChildren<engine::Animator>(true);
    }
    // The shadow, drawn just behind the picture.
    if (engine::Engine* e = engine::Engine::currentOrNull()) {
        std::string error;
        auto prefab = e->resources().Load<engine::Prefab>(kShadowResource, error);
        // A failed load is only logged. The picture works without a shadow, because the uses of
        // uiShadowGO test it first.
        if (!prefab) {
            engine::Log::Error("MoveObjectsUI " + name() + ": " + error);
        } else if (SceneObject* shadow = engine::Instantiate(*prefab, transform().position(),
                                                             transform().rotation(), parent)) {
            uiShadowGO = shadow;
            if (auto* s = shadow->GetComponent<ShadowObjectUI>())
                s->uiMovableTransf = rectTransform;
            // Taking the picture's own index pushes the picture one place up: with the picture at
            // 3, the shadow gets 3 and the picture 4, and later siblings are drawn on top.
            shadow->transform().SetSiblingIndex(std::max(0, transform().GetSiblingIndex()));
        }
    }
    m_PointerEventData = engine::PointerEventData{};
    // OnDisable does not end this subscription, so Resume itself has to turn away calls while the
    // picture is hidden.
    if (gameMaster) gameMaster->Resume.Add(*this, &MoveObjectsUI::Resume);
}

void MoveObjectsUI::OnEnable() {
    // Both the slow wobble and the fast one index delta with this, so a new carry begins at the
    // first angle.
    current = 0;
    // clickedGO must be set before the picture is switched on, because the steps below take
    // position, size and collider from it.
    CacheItemComponents();
    // 1. An item that lies in a padlock stays where it is.
    if (chaveClass && chaveClass->cadeadoIN) {
        // Leaves before picture, shadow and proxy are set up; the picture switches itself off
        // again while it is still being enabled.
        ShowWorldItem(false, false);
        DesactiveThis();
        return;
    }
    // 2.
    if (clickedGO && rectTransform) {
        rectTransform->setAnchoredPosition(PosWorldInCavas(clickedGO->transform().position()));
        // The native size comes first, so that the item's scale is applied to the sprite and not
        // to a size left over from the last item. A 100 x 50 sprite on an item scaled (2, 1.5)
        // becomes 200 x 75.
        if (thisImageComponent) thisImageComponent->SetNativeSize();
        const Vector3 s = clickedGO->transform().localScale();
        const Vector2 size = rectTransform->sizeDelta();
        rectTransform->setSizeDelta({size.x * s.x, size.y * s.y});
    }
    // Straightened before Tilt reads the present angles as the base of its first wobble.
    transform().setLocalRotation(engine::Quaternion::identity());
    // 3.
    if (uiShadowGO) {
        uiShadowGO->SetActive(true);
        if (auto* s = uiShadowGO->GetComponent<ShadowObjectUI>()) s->speed = speed;
    }
    Tilt();
    // 4. The proxy that follows the picture for the spot test.
    if (clickedGO) {
        const std::string copyName = clickedGO->name() + "_copia";
        GameMaster* gm = MainGameMaster();
        engine::Transform* worldRoot = nullptr;
        if (gm) {
            // An index beyond the list, or an empty entry in it, leaves the proxy without a
            // parent.
            const auto w = static_cast<size_t>(gm->worldNow);
            if (w < gm->worlds.size() && gm->worlds[w]) worldRoot = &gm->worlds[w]->transform();
        }
        if (!copyClickedGO) {
            SceneObject* copy = scene().CreateObject(copyName, worldRoot);
            copy->SetActive(false);
            copy->AddComponent<engine::BoxCollider2D>();
            copyClickedGO = copy;
        } else {
            // The proxy is made once and reused. It has to be moved under the root of the current
            // world, because the world may have changed since the last carry.
            copyClickedGO->setName(copyName);
            copyClickedGO->SetActive(false);
            copyClickedGO->transform().SetParent(worldRoot, true);
        }
        SceneObject& copy = *copyClickedGO;
        copy.transform().setPosition(clickedGO->transform().position());
        copy.transform().setLocalScale(clickedGO->transform().localScale());
        copy.setTag(clickedGO->tag());
        copy.setLayer(clickedGO->layer());
        auto* box = copy.GetComponent<engine::BoxCollider2D>();
        if (box && boxCollider2D) {
            // Together with the copied scale, size and offset make the proxy's box cover the same
            // area as the item's own.
            box->size = boxCollider2D->size;
            box->offset = boxCollider2D->offset;
        }
    }
    // 5.
    onStart = false;
}

void MoveObjectsUI::OnDisable() {
    // Wobble, pending return and swollen book belong to one carry and must not reach the next one.
    DestroyTweens();
    activeResPos = false;
    worldButton = nullptr;
    if (copyClickedGO) copyClickedGO->SetActive(false);
}

// --- The frame step --------------------------------------------------------------------------

void MoveObjectsUI::Resume() {
    // The picture stays subscribed while hidden, so these calls must end here.
    if (!gameObject().activeInHierarchy() || status == itemStatus::Desligado) return;
    bool dropCheck = false;
    if (MainCharacterActive()) {
        // A return under way comes before status. Each call moves the picture one step nearer, and
        // the function leaves so that no other state moves it in the same frame.
        if (activeResPos) {
            onStart = true;
            status = itemStatus::Reset;
            ResetPositionObj();
            return;
        }
        // onStart means that a drop or a wobble is running and will finish by itself.
        if (!clickedGO || onStart) return;
        switch (status) {
            case itemStatus::Desligando:
                // Locks the state machine, so the drop is tested and started once and not again on
                // the next frame.
                onStart = true;
                dropCheck = true;
                break;
            case itemStatus::SeguindoPlayer:
                FloatObject();
                return;
            case itemStatus::SeguindoTouch:
                FollowMouse();
                return;
            case itemStatus::Reset:
                onStart = true;
                ResetPositionObj();
                return;
            default:
                return;
        }
    } else {
        // The second character is played: a carried item is put down where it is.
        if (onStart || activeResPos) {
            // A return still needs its step per frame here; a drop already running goes on in its
            // own routine.
            if (activeResPos) ResetPositionObj();
            return;
        }
        // Ends scaling steps that are still pending before MoveDown shrinks the picture.
        StopAllRoutines();
        onStart = true;
        status = itemStatus::Desligando;
        dropCheck = true;
    }
    // CanPutHere moves the item and may start a wobble, so it must not run unless a drop was asked
    // for; dropCheck is tested first for that reason.
    if (dropCheck && CanPutHere()) {
        StartRoutine(MoveDown({lastTouchPosition.x, lastTouchPosition.y, 0.0f}));
    }
}

void MoveObjectsUI::FloatObject() {
    if (!player) return;
    // Without an animator the last known direction stays in use.
    direction = animPlayer ? animPlayer->GetFloat("direction") : direction;
    direcaoAtual = SideFor(direction, direcaoAtual);
    const Vector2 side = SideVector(direcaoAtual);
    const Vector3 around = player->transform().localPosition();
    const Vector3 target{around.x + side.x * kHoverDistance, around.y + side.y * kHoverDistance,
                         0.0f};
    // ScaleObject makes one step per start, so it is started anew on each frame of hovering.
    StartRoutine(ScaleObject());
    Vector3 next = target;
    // With lockCamera set the picture sits exactly on its target; otherwise it glides there from
    // where it is now.
    if (!lockCamera) {
        Vector3 from = PictureWorldPoint();
        from.z = 0.0f;
        next = Glide(from, target, engine::Time::deltaTime());
    }
    next.z = 0.0f;
    PlacePictureAtWorld(next);
    // Kept up to date so that Resume can put the item down where it hovers when the other
    // character takes over.
    lastTouchPosition = {next.x, next.y};
}

void MoveObjectsUI::FollowMouse() {
    // Without a touch the picture waits in place and the state does not change.
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    engine::Camera* cam = MainCamera();
    const Vector3 touchWorld =
        cam ? cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f})
            : Vector3{touch.position.x, touch.position.y, 0.0f};
    // 1.
    if (touch.phase == engine::TouchPhase::Moved) {
        StartRoutine(ScaleObject());
        Vector3 from = PictureWorldPoint();
        from.z = 0.0f;
        // speed is a distance per moved frame here, not per second: with speed 0.5, a finger 2
        // units away is reached in four such frames. A resting finger does not draw the picture
        // nearer.
        Vector3 next = Vector3::MoveTowards(from, {touchWorld.x, touchWorld.y, 0.0f}, speed);
        next.z = 0.0f;
        PlacePictureAtWorld(next);
        // The proxy has to be moved before CheckCanPutHere reads its box, or the colour would show
        // the result for the previous place.
        if (copyClickedGO) copyClickedGO->transform().setPosition(next);
        SetPictureColour(CheckCanPutHere());
    }
    // 2. A world book button under the picture swells.
    if (!(chaveClass && chaveClass->dontWorkUIBook)) {
        const std::vector<engine::RaycastResult> hits = RaycastInterface();
        // Over the world again: the book it left settles.
        if (hits.empty() && worldButton) {
            worldButton->Bump(false);
            worldButton = nullptr;
        }
        for (const auto& r : hits) {
            if (!r.gameObject) continue;
            SceneObject& obj = *r.gameObject;
            const bool own = &obj == &gameObject() || &obj == uiShadowGO.get();
            // The picture and its shadow can lie under their own ray and are passed over when
            // there are other hits. As the sole hit, one of them shows that nothing else is
            // underneath, and the code below settles the book.
            if (own && hits.size() > 1) continue;
            if (obj.CompareTag(kBookTag)) {
                if (auto* book = obj.GetComponent<UiWorldButton>()) {
                    auto* button = obj.GetComponent<engine::Button>();
                    if (button && button->enabled()) {
                        // Bump is called only when the book changes, and the book left behind
                        // settles before the new one swells.
                        if (book != worldButton.get()) {
                            if (worldButton) worldButton->Bump(false);
                            worldButton = book;
                            book->Bump(true);
                        }
                        // A usable book accepts the item whatever lies in the world behind it, so
                        // this replaces the red that the spot test may just have set.
                        SetPictureColour(true);
                    } else {
                        if (worldButton) worldButton->Bump(false);
                        worldButton = nullptr;
                    }
                } else {
                    // Over such an element MoveDown leaves the picture where it is instead of
                    // moving it to the world spot.
                    overMenu = true;
                }
                break;
            }
            overMenu = false;
            // The search ends here only if a book had to settle; otherwise the hits further down
            // are still looked at.
            if (worldButton) {
                worldButton->Bump(false);
                worldButton = nullptr;
                break;
            }
        }
    }
    // 3.
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        // The finger's point is kept, not the picture's, which may lag behind; MoveDown brings the
        // picture there. The drop itself starts when Resume next reads the status.
        lastTouchPosition = {touchWorld.x, touchWorld.y};
        status = itemStatus::Desligando;
    }
}

// --- Spot tests ------------------------------------------------------------------------------

bool MoveObjectsUI::CheckCanPutHere() {
    // With no proxy or box there is nothing to compare, so the spot counts as free. The result
    // only tints the picture; the drop is decided by CanPutHere.
    if (!copyClickedGO) return true;
    auto* box = copyClickedGO->GetComponent<engine::BoxCollider2D>();
    if (!box) return true;
    const engine::Bounds b = box->bounds();
    for (engine::Collider2D* c : engine::Physics2D::OverlapAreaAll(b.min().xy(), b.max().xy(),
                                                                   engine::Physics2D::AllLayers)) {
        if (c && IsBlocking(*c)) return false;
    }
    return true;
}

// This is more than a test: it moves the world item under the picture, may hand it to a book and
// starts the wobble on a refusal. True lets Resume start MoveDown; false means that a wobble or a
// return has taken over, or that there is no item.
bool MoveObjectsUI::CanPutHere() {
    // 1.
    CacheItemComponents();
    if (!clickedGO) return false;
    Vector3 spot = PictureWorldPoint();
    spot.z = -0.5f;
    // The item has to be at the spot before its own box is read for the overlap below.
    clickedGO->transform().setPosition(spot);
    // 2.
    if (!(chaveClass && chaveClass->dontWorkUIBook)) {
        for (const auto& r : RaycastInterface()) {
            if (!r.gameObject) continue;
            if (UiWorldButton* book = EnabledBookButton(*r.gameObject)) {
                // A book ends the test before the world is looked at, so colliders behind it do
                // not matter. EndClick uses bookWorld later to swell the book again.
                bookWorld = r.gameObject.get();
                book->PutMeInMyWorld(clickedGO.get());
                playOnceSound = true;
                return true;
            }
        }
    }
    // 3.
    bool backToCharacter = false;
    if (boxCollider2D) {
        const engine::Bounds b = boxCollider2D->bounds();
        for (engine::Collider2D* c : engine::Physics2D::OverlapAreaAll(
                 b.min().xy(), b.max().xy(), engine::Physics2D::AllLayers)) {
            if (!c) continue;
            SceneObject& obj = c->gameObject();
            if (&obj == clickedGO.get() || &obj == copyClickedGO.get()) continue;
            ComplainIfNpc(*c);
            if (!IsBlocking(*c)) {
                if (obj.GetComponent<CadeadoClass>())
                    playOnceSound = true;  // an empty padlock: silent
                continue;
            }
            if (chaveClass && chaveClass->seguindoPlayer) {
                // Only noted, not acted on at once, so that the remaining colliders are still
                // visited and further NPCs can complain.
                backToCharacter = true;
            } else if (tryingReset > kMaxReturns) {
                tryingReset = 0.0f;
                backToCharacter = true;
            } else {
                // Zero starts the wobble at its first angle and makes FastTilt play the refusal
                // sound.
                current = 0;
                // The flag may be true here: an earlier collider in this loop can have set it and
                // put the count back to zero.
                FastTilt(backToCharacter);
                tryingReset += 1.0f;
                return false;
            }
        }
    }
    // 4.
    if (backToCharacter) {
        current = 0;
        FastTilt(true);
        return false;
    }
    return true;
}

// --- Putting down ----------------------------------------------------------------------------

engine::Routine MoveObjectsUI::MoveDown(Vector3 posWorld) {
    // 1.
    if (!activeResPos) status = itemStatus::Desligando;
    // Running wobbles turn the same angles and would work against the straightening below.
    DestroyTweens();
    // Turns the picture upright in 0.15 seconds. The wait below lasts until the tween's object is
    // gone and this reference is empty; if no tween was made, the shrink begins at once.
    engine::Ref<SceneObject> turn = NightTween::Create(
        &gameObject(), 0.15f,
        NightTweenParams::New()
            .Property(NTPropType::transformEulerAngles, Vector3{0.0f, 0.0f, 0.0f})
            .Ease(ease)
            .OnUpdate([this, posWorld] {
                // The canvas position is worked out again on each update, so the picture stays on
                // its world spot while the camera moves.
                if (!overMenu && rectTransform)
                    rectTransform->setAnchoredPosition(PosWorldInCavas(posWorld));
            }));
    // 2.
    while (turn) co_await EndOfFrame();
    // 3.
    while (true) {
        // Tested before the step, so a picture that is already small enough lands without a
        // further frame.
        if (transform().localScale().x <= kDropScale) {
            EndClick();
            co_return;
        }
        PlayFloorSound();
        if (!overMenu && rectTransform)
            rectTransform->setAnchoredPosition(PosWorldInCavas(posWorld));
        // MoveTowards does not overshoot, so x comes to rest on kDropScale and the test above ends
        // the loop. The step is twice that of ScaleObject: with speed 2 and a frame of 0.02
        // seconds it is 0.08.
        transform().setLocalScale(Vector3::MoveTowards(transform().localScale(),
                                                       {kDropScale, kDropScale, 0.0f},
                                                       2.0f * speed * engine::Time::deltaTime()));
        co_await EndOfFrame();
    }
}

void MoveObjectsUI::SendToBookUnder() {
    if (chaveClass && chaveClass->dontWorkUIBook) return;
    for (const auto& r : RaycastInterface()) {
        if (!r.gameObject) continue;
        // The first usable book in the list takes the item; books further down are not asked.
        if (UiWorldButton* book = EnabledBookButton(*r.gameObject)) {
            bookWorld = r.gameObject.get();
            book->PutMeInMyWorld(clickedGO.get());
            return;
        }
    }
}

void MoveObjectsUI::EndClick() {
    // 1.
    playOnceSound = false;
    CacheItemComponents();
    // Read while the picture still stands at its landing place, before any of the branches below
    // hides it.
    Vector3 spot = PictureWorldPoint();
    spot.z = -0.5f;
    GameMaster* gm = MainGameMaster();
    EventClick* tap = Tap();
    PlayerController* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    auto clearPassive = [&] {
        // The player must not go on pointing at an item that is back in the world; a reference to
        // another item is left alone.
        if (pc && clickedGO && pc->passiveGO.get() == clickedGO.get()) pc->passiveGO = nullptr;
    };
    const bool fading = gm && gm->cameraFade && gm->cameraFade->isFading;
    if (clickedGO && !fading) {
        SceneObject& item = *clickedGO;
        // 2.1
        objVoa = false;
        // Has to come before the comparison of worlds below, which tells by the item's worldNow
        // whether a book took it.
        SendToBookUnder();
        const WORLD here = gm ? gm->worldNow : WORLD::Medieval;
        // An item without a ChaveClass has no world of its own and counts as being here.
        if (!chaveClass || chaveClass->worldNow == here) {
            // 2.2 Still in this world: put down where the picture is, unless the spot is taken.
            item.transform().setPosition(spot);
            bool backToCharacter = false;
            bool returning = false;
            if (boxCollider2D) {
                // The spot was last tested before the turn and the shrink, and a walker may have
                // stepped onto it since, so the test is made again.
                const engine::Bounds b = boxCollider2D->bounds();
                for (engine::Collider2D* c : engine::Physics2D::OverlapAreaAll(
                         b.min().xy(), b.max().xy(), engine::Physics2D::AllLayers)) {
                    if (!c) continue;
                    ComplainIfNpc(*c);
                    if (!IsBlocking(*c)) continue;
                    if (chaveClass && chaveClass->seguindoPlayer) {
                        backToCharacter = true;
                    } else if (tryingReset > kMaxReturns) {
                        tryingReset = 0.0f;
                        backToCharacter = true;
                    } else {
                        ResetPositionObj();
                        tryingReset += 1.0f;
                        returning = true;
                    }
                }
            }
            // Leaves without hiding the picture, because the return still needs it; Resume carries
            // on with the glide from here.
            if (returning) return;
            if (backToCharacter) {
                // The routines end before the item goes back to the character. Clearing both flags
                // takes Resume out of the return branch and lets it act on status again.
                StopAllRoutines();
                onStart = false;
                activeResPos = false;
                if (tap) tap->ResetToPlayer(clickedGO.get(), this);
                return;
            }
            clearPassive();
            // The flame or water is left out here because DesactiveThis hands it back further
            // down.
            ShowWorldItem(false, true);
        } else {
            // 2.3 A book button took it to another world.
            clearPassive();
            if (chavePosition) item.transform().setPosition(chavePosition->posAtual);
            // The local position must be taken after the move, or it would describe the old place.
            if (chavePosition) chavePosition->posLocal = item.transform().localPosition();
            if (chavePosition && chavePosition->changingWorld) {
                ShowWorldItem(true, true);
                // Used up here, so that a later landing is not taken for another change of world.
                chavePosition->changingWorld = false;
                if (boxCollider2D) boxCollider2D->SetEnabled(true);
                chavePosition->SavePos();
                if (bookWorld) {
                    if (auto* book = bookWorld->GetComponent<UiWorldButton>(); book && book->sended)
                        book->Bump(true);
                }
            } else {
                // That world has no free slot: the item stays here and follows the character.
                chaveClass->worldNow = here;
                item.transform().setPosition(spot);
                // Called with nullptr instead of this picture, because DesactiveThis switches the
                // picture off below.
                if (tap) tap->ResetToPlayer(clickedGO.get(), nullptr);
                if (boxCollider2D) boxCollider2D->SetEnabled(false);
            }
        }
    } else if (clickedGO) {
        // 3. A fade took over: the item goes back to where it was taken.
        if (chavePosition) clickedGO->transform().setPosition(chavePosition->posAtual);
        clearPassive();
        // The colliders are switched on separately below, because passing true for them would also
        // show the outline.
        ShowWorldItem(true, false);
        if (clickedGO->transform().childCount() > 0) {
            if (auto* box = clickedGO->transform()
                                .GetChild(0)
                                ->gameObject()
                                .GetComponent<engine::BoxCollider2D>()) {
                box->SetEnabled(true);
            }
        }
        if (boxCollider2D) boxCollider2D->SetEnabled(true);
    }
    // 4.
    DesactiveThis();
    // DesactiveThis has called into EventClick by now, so the item is tested anew. The final
    // position is stored in posLocal before SavePos is called.
    if (clickedGO && chavePosition) {
        chavePosition->posLocal = clickedGO->transform().localPosition();
        chavePosition->SavePos();
    }
}

// The flame or water shown on the picture goes back to the item's own child.
void MoveObjectsUI::HandEffectBackToItem() {
    if (!chaveClass) return;
    // The order of the picture's children matters: the first is taken as the flame and the second
    // as the water.
    SceneObject* flame =
        transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
    SceneObject* water =
        transform().childCount() > 1 ? &transform().GetChild(1)->gameObject() : nullptr;
    // Fire comes before water if both are set. A second call sets the same states again, so
    // EndClick and DesactiveThis may both get here.
    if (chaveClass->fire && chaveClass->fireObject) {
        chaveClass->fireObject->SetActive(true);
        if (flame) flame->SetActive(false);
    } else if (chaveClass->fullWater && chaveClass->waterObject) {
        chaveClass->waterObject->SetActive(true);
        if (water) water->SetActive(false);
    }
}

void MoveObjectsUI::DesactiveThis() {
    HandEffectBackToItem();
    bookWorld = nullptr;
    engine::Log::Debug(name());
    EventClick* tap = Tap();
    // Another picture may have become the current one; only the entry for this one is cleared.
    if (tap && tap->currentObjectUI.get() == this) tap->currentObjectUI = nullptr;
    // Switching the object off leads to OnDisable, which drops the wobbles and the pending return.
    gameObject().SetActive(false);
    if (uiShadowGO) uiShadowGO->SetActive(false);
    resetPosBool = false;
    overMenu = false;
    if (chaveClass) chaveClass->resetinPos = false;
    // With this status Resume does nothing until a new state is set from elsewhere.
    status = itemStatus::Desligado;
    // Comes last, so that EventClick finds a picture that is already hidden and reset.
    if (tap) tap->EndClick();
}

// --- Returning, wobbling, shaking ------------------------------------------------------------

void MoveObjectsUI::ResetPositionObj() {
    // A hidden picture would otherwise be marked as returning and start its routines.
    if (!gameObject().activeInHierarchy()) return;
    status = itemStatus::Reset;
    // From now on Resume calls this method on each frame until the picture has landed or the flag
    // is cleared.
    activeResPos = true;
    if (!chavePosition && clickedGO) chavePosition = clickedGO->GetComponent<ChavePosition>();
    // Without a ChavePosition the last known posReset stays the goal.
    if (chavePosition) posReset = chavePosition->posAtual;
    if (uiShadowGO) {
        uiShadowGO->SetActive(true);
        if (auto* s = uiShadowGO->GetComponent<ShadowObjectUI>()) s->speed = speed;
    }
    StartRoutine(ScaleObject());
    if (!resetPosBool && rectTransform) {
        // Worked out anew on each call, so the goal follows the camera.
        const Vector2 target = PosWorldInCavas(posReset);
        const Vector2 now = rectTransform->anchoredPosition();
        if (Vector2::Distance(now, target) > kReturnArrival) {
            // Covers a share of the remaining way: a frame of 0.02 seconds gives 0.1, so 300 units
            // shrink to 270. Such steps grow ever smaller, which is why the return ends at a
            // distance and not on the exact point. The clamp keeps frames longer than 0.2 seconds
            // from overshooting.
            rectTransform->setAnchoredPosition(Vector2::Lerp(
                now, target, engine::Mathf::Clamp01(engine::Time::deltaTime() * 5.0f)));
            return;
        }
        // Once near enough, the picture does not start gliding again if the camera moves;
        // DesactiveThis clears the flag.
        resetPosBool = true;
    }
    StartRoutine(MoveDown(posReset));
}

void MoveObjectsUI::Tilt() {
    // An empty list means no wobble at all and would make the index below invalid.
    if (delta.empty()) return;
    // Wraps round to the first angle: with three angles the wobble runs 0, 1, 2 and then 0 again.
    // It also takes in the value past the end that FastTiltStep leaves behind.
    if (current < 0 || current >= static_cast<int>(delta.size())) current = 0;
    const Vector3 e = transform().eulerAngles();
    engine::SceneObject* t =
        NightTween::Create(&gameObject(), 3.0f,
                           NightTweenParams::New()
                               .Property(NTPropType::transformEulerAngles,
                                         Vector3{e.x, e.y, delta[static_cast<size_t>(current)]})
                               .Ease(ease)
                               .OnFinish([this] {
                                   // Each finished turn starts the next, so the wobble goes on by
                                   // itself until the picture is hidden or its tweens are
                                   // destroyed.
                                   if (isActiveAndEnabled()) Tilt();
                               }));
    // Kept so that DestroyTweens can end the wobble early.
    if (t) tweenGO.push_back(t);
    ++current;
}

void MoveObjectsUI::FastTilt(bool resetToPlayer) {
    // When the second character is played the item cannot go back to the first, so the wobble is
    // left out and the return starts at once.
    if (!MainCharacterActive()) {
        status = itemStatus::Reset;
        ResetPositionObj();
        return;
    }
    // The later steps call FastTiltStep directly, so the sound comes once per wobble.
    if (current <= 0) {
        GameMaster* gm = MainGameMaster();
        if (gm && gm->uiController) gm->uiController->PlayEffect(kRefusalSound);
    }
    FastTiltStep(resetToPlayer);
}

void MoveObjectsUI::FastTiltStep(bool resetToPlayer) {
    // Ends the slow wobble on the first step, and the previous fast turn on later ones, so that
    // one tween at a time sets the angle.
    DestroyTweens();
    const Vector3 e = transform().eulerAngles();
    // With no angle at this index the present one is kept. The tween then turns nothing but still
    // runs, so its finish callback can decide where the item goes.
    const float z = current >= 0 && current < static_cast<int>(delta.size())
                        ? delta[static_cast<size_t>(current)]
                        : e.z;
    engine::SceneObject* t =
        NightTween::Create(&gameObject(), 0.1f,
                           NightTweenParams::New()
                               .Property(NTPropType::transformEulerAngles, Vector3{e.x, e.y, z})
                               .Ease(ease)
                               .OnFinish([this, resetToPlayer] {
                                   if (!isActiveAndEnabled()) return;
                                   // current was already raised when this step began. With four
                                   // angles the steps use 0 to 3, current is then 4, and the
                                   // wobble ends after about 0.4 seconds.
                                   if (current < static_cast<int>(delta.size())) {
                                       FastTiltStep(resetToPlayer);
                                       return;
                                   }
                                   EventClick* tap = Tap();
                                   // Checked at the end of the wobble, because the character or
                                   // the current picture may have changed meanwhile; in that case
                                   // the item goes back to its old place.
                                   if (resetToPlayer && MainCharacterActive() && tap &&
                                       tap->currentObjectUI.get() == this) {
                                       tap->ResetToPlayer(clickedGO.get(), this);
                                       Tilt();
                                       // Opens the state machine again, which was locked when the
                                       // drop began.
                                       onStart = false;
                                   } else {
                                       ResetPositionObj();
                                   }
                                   // Takes away the red of the refused spot, whichever way the
                                   // item goes.
                                   SetPictureColour(true);
                               }));
    if (t) tweenGO.push_back(t);
    ++current;
}

engine::Routine MoveObjectsUI::ScaleObject() {
    // Makes a single step towards scaleTo and then ends. Repeated starts bring the picture to full
    // size, and skipping them stops the growth.
    transform().setLocalScale(Vector3::MoveTowards(
        transform().localScale(), {scaleTo.x, scaleTo.y, 0.0f}, speed * engine::Time::deltaTime()));
    co_await EndOfFrame();
}

void MoveObjectsUI::ClickedObjectUI() {
    objVoa = false;
    // Only the status changes here; the picture begins to follow the touch when Resume next runs.
    status = itemStatus::SeguindoTouch;
}

// The references to the item's components and to the GameMaster are not registered, because
// CacheItemComponents and Awake look them up again. The carried item, the status and a pending
// return are.
ORVIK_REGISTER_COMPONENT(game::MoveObjectsUI, "MoveObjectsUI", s) {
    s.field("direcaoAtual", &MoveObjectsUI::direcaoAtual)
        .field("speed", &MoveObjectsUI::speed)
        .field("scaleTo", &MoveObjectsUI::scaleTo)
        .field("chaveEnviado", &MoveObjectsUI::chaveEnviado)
        .field("itemChaoClip", &MoveObjectsUI::itemChaoClip)
        .field("ease", &MoveObjectsUI::ease)
        .field("delta", &MoveObjectsUI::delta)
        .field("lockCamera", &MoveObjectsUI::lockCamera)
        .field("tryingReset", &MoveObjectsUI::tryingReset)
        .field("status", &MoveObjectsUI::status)
        .field("current", &MoveObjectsUI::current)
        .field("posReset", &MoveObjectsUI::posReset)
        .field("activeResPos", &MoveObjectsUI::activeResPos)
        .field("m_Raycaster", &MoveObjectsUI::m_Raycaster)
        .field("m_EventSystem", &MoveObjectsUI::m_EventSystem)
        .field("player", &MoveObjectsUI::player)
        .field("tweenGO", &MoveObjectsUI::tweenGO)
        .field("tweenMove", &MoveObjectsUI::tweenMove)
        .field("resetPosBool", &MoveObjectsUI::resetPosBool)
        .field("bookWorld", &MoveObjectsUI::bookWorld)
        .field("clickedGO", &MoveObjectsUI::clickedGO)
        .field("uiShadowGO", &MoveObjectsUI::uiShadowGO)
        .field("objVoa", &MoveObjectsUI::objVoa)
        .field("lastTouchPosition", &MoveObjectsUI::lastTouchPosition)
        .field("CanvasRect", &MoveObjectsUI::CanvasRect)
        .field("rectTransform", &MoveObjectsUI::rectTransform)
        .field("animPlayer", &MoveObjectsUI::animPlayer)
        .field("direction", &MoveObjectsUI::direction)
        .field("onStart", &MoveObjectsUI::onStart)
        .field("overMenu", &MoveObjectsUI::overMenu)
        .field("playOnceSound", &MoveObjectsUI::playOnceSound)
        .field("thisImageComponent", &MoveObjectsUI::thisImageComponent)
        .field("worldButton", &MoveObjectsUI::worldButton)
        .field("copyClickedGO", &MoveObjectsUI::copyClickedGO)
        .method("ClickedObjectUI", &MoveObjectsUI::ClickedObjectUI)
        .method("EndClick", &MoveObjectsUI::EndClick)
        .method("ResetPositionObj", &MoveObjectsUI::ResetPositionObj)
        .method("Tilt", &MoveObjectsUI::Tilt)
        .method("DesactiveThis", &MoveObjectsUI::DesactiveThis);
}

}  // namespace game
