/*
 * Turns the first touch into an action on a world item, padlock or book, and keeps the walking
 * flag in line with the picture being held. The game master's Resume event drives Resume, which
 * calls DetectClick unless a fade or blockClick stops it. A tapped item passes through TapItem to
 * SetObjectUI, which hides it and shows a pooled picture in its place. Later frames of that touch
 * decide through moveObjectUITemp whether the picture follows the finger, goes to the character or
 * is let go. currentObjectUI outlasts the touch, so Resume can go on reading its status. Start
 * must run first to subscribe and collect the references.
 */
#include "game/movement/EventClick.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundController.h"
#include "game/characters/Alavanca_BossPirata.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/Tips.h"
#include "game/movement/CameraFade.h"
#include "game/movement/PlayerController.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/progression/UnlockWorld.h"
#include "game/puzzles/CadeadoClickerTime.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/puzzles/MoveObjectsUI.h"

namespace game {

using engine::SceneObject;
using engine::TouchPhase;

namespace {

// Accepts an empty reference and then returns null, so callers need only one check.
PlayerController* ControllerOf(const engine::Ref<SceneObject>& character) {
    return character ? character->GetComponent<PlayerController>() : nullptr;
}

// Null when the search finds nothing; otherwise the first match counts and the rest are ignored.
template <class T>
T* FirstUnder(const SceneObject& obj) {
    auto all = obj.GetComponentsInChildren<T>(true);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

// Without a game master it returns before subscribing, so the per-frame step is never hooked up
// here. The other references are optional, and their users test them.
void EventClick::Start() {
    gm = GameMaster::Instance();
    if (!gm) {
        engine::Log::Error("EventClick " + name() + ": no game master in the scene");
        return;
    }
    camFade = gm->cameraFade;
    gm->Resume.Add(*this, &EventClick::Resume);
    if (gm->playerOrvik) balaoTipOrvik = FirstUnder<BalaoTip>(*gm->playerOrvik);
    if (gm->playerLunessa) balaoTipLunessa = FirstUnder<BalaoTip>(*gm->playerLunessa);
    if (gm->targetPlayer) targetMover = gm->targetPlayer->GetComponent<TargetMover_Touch>();
    if (gm->mainCanvas) {
        SceneObject& canvas = gm->mainCanvas->gameObject();
        graphicRaycaster = canvas.GetComponent<engine::GraphicRaycaster>();
        eventSystem = canvas.GetComponent<engine::EventSystem>();
    }
    // The event system is looked for in three places: on the main canvas, on the object tagged
    // "EventSystem", then the current one. A later place is tried only if the earlier ones gave
    // nothing.
    if (!eventSystem) {
        if (SceneObject* es = scene().FindWithTag("EventSystem"))
            eventSystem = es->GetComponent<engine::EventSystem>();
    }
    if (!eventSystem) eventSystem = engine::EventSystem::current();
    pointerEventData = engine::PointerEventData{};
    playerOrvik = gm->playerOrvik;
    cam = gm->cam;
}

engine::Camera* EventClick::MainCamera() const { return cam ? cam.get() : engine::Camera::main(); }

bool EventClick::MainCharacterActive() const {
    return playerOrvik && playerOrvik->activeInHierarchy();
}

bool EventClick::SceneChangeInProgress() const {
    return gm && gm->events && gm->events->changeScene;
}

// Writes the mover's onlyOnDoubleClick: true gives walking back, false holds it while a picture is
// in use.
void EventClick::SetTapToWalk(bool on) {
    if (targetMover) targetMover->onlyOnDoubleClick = on;
}

// With no camera at all, the screen coordinates are passed on unchanged as the world point.
engine::Vector3 EventClick::TouchWorldPoint(engine::Vector2 screen) const {
    engine::Camera* c = MainCamera();
    return c ? c->ScreenToWorldPoint({screen.x, screen.y, 0.0f})
             : engine::Vector3{screen.x, screen.y, 0.0f};
}

// Touches are handled first, so the status read below already reflects this frame's input.
void EventClick::Resume() {
    const bool fading = camFade && camFade->isFading;
    if (!fading && !blockClick) {
        DetectClick();
    } else if (currentObjectUI && (!camFade || !camFade->changeScene || camFade->noItem)) {
        // During a fade or block the held picture is reset, except when the fade has changeScene
        // set and noItem clear; then its status is left alone.
        currentObjectUI->status = itemStatus::Reset;
    }
    if (currentObjectUI) {
        // Remembers that a picture was held, so that EndClick runs once when currentObjectUI
        // becomes empty; EndClick clears the flag again.
        onEnd = true;
        switch (currentObjectUI->status) {
            case itemStatus::SeguindoTouch:
                objVoa = false;
                SetTapToWalk(false);
                break;
            case itemStatus::SeguindoPlayer:
                objVoa = true;
                if (!SceneChangeInProgress()) SetTapToWalk(true);
                break;
            case itemStatus::Desligando:
                SetTapToWalk(false);
                break;
            default:
                break;
        }
        // Must come after the switch, as it overrides it: a picture that is no longer active
        // cannot hold walking back, whatever its status says.
        if (!currentObjectUI->gameObject().activeInHierarchy()) SetTapToWalk(true);
    } else if (onEnd) {
        EndClick();
    }
}

// Other interface elements under the finger do not claim the tap; without a raycaster nothing
// does, and the tap goes to the world.
bool EventClick::TouchBelongsToInterface(engine::Vector2 screen) {
    if (!graphicRaycaster) return false;
    pointerEventData.position = screen;
    std::vector<engine::RaycastResult> results;
    graphicRaycaster->Raycast(pointerEventData, results);
    for (const auto& r : results) {
        if (!r.gameObject) continue;
        if (r.gameObject->GetComponent<MoveObjectsUI>() ||
            r.gameObject->CompareTag(MoveObjectsUI::kBookTag)) {
            return true;
        }
    }
    return false;
}

void EventClick::DetectClick() {
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == TouchPhase::Began) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // 1. The world under the finger.
        const engine::Vector3 world = TouchWorldPoint(touch.position);
        // The zero direction makes this a test of the single point under the finger, limited to
        // the layers in mask.
        hit = engine::Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f},
                                         engine::Physics2D::Infinity, mask);
        // 2. The interface's own pictures and book buttons take their taps.
        if (TouchBelongsToInterface(touch.position)) return;
        // 3.
        counting = 0.0f;
        // Clears objVoa before an item can be tapped, so a picture opened by TapItem starts with
        // it false. Walking is given back here unless a picture is still held, and TapItem takes
        // it away again.
        EndClick();
        // 4.
        if (hit) {
            engine::Collider2D& collider = *hit.collider;
            SceneObject& obj = collider.gameObject();
            if (obj.CompareTag("dynamic")) {
                // Items need the main character active, while padlocks do not, and books are
                // refused only during a scene change.
                if (MainCharacterActive()) TapItem(obj, collider);
            } else if (obj.CompareTag("cadeado")) {
                TapPadlock(obj);
            } else if (obj.CompareTag("livroWorld")) {
                if (!SceneChangeInProgress()) TapBook(obj);
            }
        }
    }
    // From here on the touch concerns a held picture. In the frame where the touch begins, neither
    // branch below applies, as its phase is Began.
    if (!MainCharacterActive() || !currentObjectUI) return;
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == TouchPhase::Moved) {
        // 3. Only moving time counts.
        if (PlayerController* pc = ControllerOf(playerOrvik); pc && pc->presoGrade) {
            SetGrateFlag("gradeDireita", false);
            SetGrateFlag("gradeEsquerda", false);
        }
        // A finger kept still adds nothing. At 0.02 s a frame, five moving frames make about 0.1
        // and the sixth, at 0.12, switches the picture to following the finger.
        counting += engine::Time::deltaTime();
        if (counting > kFollowTouchAfter && moveObjectUITemp) {
            moveObjectUITemp->status = itemStatus::SeguindoTouch;
            if (moveObjectUITemp->clickedGO) {
                if (auto* chave = moveObjectUITemp->clickedGO->GetComponent<ChaveClass>())
                    chave->seguindoPlayer = false;
            }
        }
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // 4.
        if (moveObjectUITemp) {
            // The release point is stored in world coordinates before the status changes.
            const engine::Vector3 w = TouchWorldPoint(touch.position);
            moveObjectUITemp->lastTouchPosition = {w.x, w.y};
            ChaveClass* chave = moveObjectUITemp->clickedGO
                                    ? moveObjectUITemp->clickedGO->GetComponent<ChaveClass>()
                                    : nullptr;
            // The two limits overlap: after 0.12 s of movement the picture already follows the
            // finger, yet letting go still sends it to the character. After 0.2 s it is let go
            // instead. A long press without movement counts as a quick tap, and a cancelled touch
            // is treated like a release.
            if (counting <= kQuickTap && canFollowPlayer) {
                moveObjectUITemp->status = itemStatus::SeguindoPlayer;
                if (chave) chave->seguindoPlayer = true;
                if (PlayerController* pc = ControllerOf(playerOrvik); pc && pc->presoGrade) {
                    SetGrateFlag("gradeDireita", true);
                }
            } else {
                moveObjectUITemp->status = itemStatus::Desligando;
            }
        }
        // Only the tie to this touch ends here; currentObjectUI stays set for Resume.
        moveObjectUITemp = nullptr;
    }
}

void EventClick::SetGrateFlag(const char* flag, bool value) {
    PlayerController* pc = ControllerOf(playerOrvik);
    if (pc && pc->anim) pc->anim->SetBool(flag, value);
}

// objGO is recorded before the checks, so it also names an item whose tap is then refused.
void EventClick::TapItem(SceneObject& obj, engine::Collider2D& collider) {
    objGO = &obj;
    if (!collider.enabled()) return;
    if (collider.isTrigger) {
        // A dormant item that can be tapped but not taken.
        if (balaoTipOrvik) {
            balaoTipOrvik->img = cantCatchItem;
            balaoTipOrvik->SetEnabled(true);
        }
        return;
    }
    auto* chave = obj.GetComponent<ChaveClass>();
    if (!chave || chave->playerOver) return;
    if (gm && gm->soundController && clickItem) gm->soundController->PlayAudio(clickItem);
    SetTapToWalk(false);
    // Has to run before currentObjectUI is replaced below, since it tells the previous picture to
    // go unless that one is following a finger.
    CheckCurrentObjectUi();
    // Taken out of a padlock: the picture opens as for any item, and the padlock hears the
    // item's collider go and re-locks.
    const bool inPadlock = chave->cadeadoIN;
    // Cleared before SetObjectUI, because that call switches off the item's box collider, which is
    // what the padlock reacts to.
    chave->cadeadoIN = false;
    MoveObjectsUI* picture = SetObjectUI(&obj);
    if (!picture) {
        // No picture was made and the item is unchanged, so it still counts as being in the
        // padlock.
        chave->cadeadoIN = inPadlock;
        return;
    }
    currentObjectUI = picture;
    moveObjectUITemp = picture;
    if (gm) {
        // The list keeps one entry per item, however often the item is picked up.
        auto& touched = gm->touchableGO;
        const bool known =
            std::any_of(touched.begin(), touched.end(),
                        [&obj](const engine::Ref<SceneObject>& o) { return o.get() == &obj; });
        if (!known) touched.push_back(&obj);
    }
    // Notes where the item stood when it was taken.
    if (auto* pos = obj.GetComponent<ChavePosition>()) pos->posAtual = obj.transform().position();
    if (chave->isPassive) {
        if (PlayerController* pc = ControllerOf(playerOrvik)) pc->passiveGO = &obj;
    }
}

// The first match wins, in the order Tips, CadeadoClickerTime, Alavanca_BossPirata. A disabled
// Tips or clicker lets the tap pass on to the next; the lever is used whether or not it is
// enabled.
void EventClick::TapPadlock(SceneObject& obj) {
    if (auto* tips = FirstUnder<Tips>(obj); tips && tips->enabled()) {
        tips->TipsClicked();
    } else if (auto* clicker = FirstUnder<CadeadoClickerTime>(obj); clicker && clicker->enabled()) {
        clicker->ClickedCadeadoTimer();
    } else if (auto* lever = FirstUnder<Alavanca_BossPirata>(obj)) {
        lever->MoveStatue();
    }
}

// A book without an enabled UnlockWorld ignores the tap.
void EventClick::TapBook(SceneObject& obj) {
    if (auto* book = obj.GetComponent<UnlockWorld>(); book && book->enabled()) book->UseKeys();
}

// Every failure returns null before the world item is touched, and TapItem relies on this to undo
// its own change. The picture is set up while the item is hidden, and shown last.
MoveObjectsUI* EventClick::SetObjectUI(SceneObject* objectClck) {
    if (!objectClck) return nullptr;
    auto* chave = objectClck->GetComponent<ChaveClass>();
    // 1. A free picture of the pool, or a new one under the main canvas.
    engine::Image* image = nullptr;
    // A picture is free while its own active flag is off, so the SetActive(true) near the end is
    // what marks it as taken.
    for (const auto& pooled : uiObjectFollow) {
        if (pooled && !pooled->gameObject().activeSelf()) {
            image = pooled.get();
            break;
        }
    }
    bool created = false;
    if (!image) {
        engine::Engine* e = engine::Engine::currentOrNull();
        std::string error;
        auto prefab = e ? e->resources().Load<engine::Prefab>(kPictureResource, error) : nullptr;
        if (!prefab) {
            engine::Log::Error("EventClick: " +
                               (error.empty() ? std::string("no resources") : error));
            return nullptr;
        }
        // Checked before instantiating, as the canvas is the new picture's parent.
        if (!gm || !gm->mainCanvas) {
            engine::Log::Error("EventClick: the game master has no main canvas to show " +
                               objectClck->name() + " on");
            return nullptr;
        }
        SceneObject* obj = engine::Instantiate(prefab, &gm->mainCanvas->transform());
        if (!obj) return nullptr;
        // The last two canvas children stay in front of the picture.
        obj->transform().SetSiblingIndex(std::max(0, obj->transform().GetSiblingIndex() - 2));
        image = obj->GetComponent<engine::Image>();
        if (!image || !obj->GetComponent<MoveObjectsUI>()) {
            engine::Log::Error(std::string("EventClick: ") + kPictureResource +
                               " has no Image and MoveObjectsUI on its root");
            return nullptr;
        }
        created = true;
    }
    SceneObject& picture = image->gameObject();
    auto* moving = picture.GetComponent<MoveObjectsUI>();
    // 2. The item's picture moves to the canvas; the world item is hidden.
    engine::SpriteRenderer* itemSprite = chave ? chave->returnSpriteRenderer() : nullptr;
    // The renderer named by the ChaveClass comes first; the one on the item itself is the
    // fallback.
    if (!itemSprite) itemSprite = objectClck->GetComponent<engine::SpriteRenderer>();
    if (itemSprite) image->sprite = itemSprite->sprite;
    // With a ChaveClass only its own reference counts, even if empty; the component on the item is
    // looked up only for items without one.
    auto* tilt =
        chave ? chave->inputAccelerometer.get() : objectClck->GetComponent<InputAccelerometer>();
    if (tilt) {
        // A tilting item is hidden by switching off its first child, any other by disabling its
        // sprite renderer.
        tilt->SetEnabled(false);
        if (objectClck->transform().childCount() > 0)
            objectClck->transform().GetChild(0)->gameObject().SetActive(false);
    } else if (itemSprite) {
        itemSprite->SetEnabled(false);
    }
    if (chave && chave->contorno) chave->contorno->SetEnabled(false);
    // 3. A burning or filled item shows its flame or water over the picture.
    SceneObject* flameOverlay = picture.transform().childCount() > 0
                                    ? &picture.transform().GetChild(0)->gameObject()
                                    : nullptr;
    SceneObject* waterOverlay = picture.transform().childCount() > 1
                                    ? &picture.transform().GetChild(1)->gameObject()
                                    : nullptr;
    // Fire is tested first, so an item that is both burning and filled shows only the flame. The
    // item's own flame or water object goes off as the overlay comes on.
    if (chave && chave->fire && chave->fireObject) {
        if (flameOverlay) flameOverlay->SetActive(true);
        chave->fireObject->SetActive(false);
    } else if (chave && chave->fullWater && chave->waterObject) {
        if (waterOverlay) waterOverlay->SetActive(true);
        chave->waterObject->SetActive(false);
    } else if (flameOverlay) {
        flameOverlay->SetActive(false);
    }
    // 4.
    if (objectClck->transform().childCount() > 0) {
        // The first child may carry a box of its own, so it is switched off along with the item's
        // box further down.
        SceneObject& first = objectClck->transform().GetChild(0)->gameObject();
        if (auto* box = first.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    }
    // 5.
    picture.transform().setLocalScale(
        {GameMaster::uiMovingObjectScale, GameMaster::uiMovingObjectScale, 0.0f});
    // 6.
    if (moving) {
        // clickedGO is the way back from the picture to its item, which DetectClick uses to reach
        // the ChaveClass. objVoa is handed over here, so callers must have set it before the call.
        moving->clickedGO = objectClck;
        moving->objVoa = objVoa;
    }
    if (auto* box = objectClck->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    // 7.
    picture.SetActive(true);
    // Only a newly made picture is added, so a reused one is not listed twice.
    if (created) uiObjectFollow.push_back(image);
    return moving;
}

// The previous picture is checked before it is replaced, and whether it was following a finger
// decides how the returning item behaves. A null obj with no picture given ends at the empty check
// below.
void EventClick::ResetToPlayer(SceneObject* obj, MoveObjectsUI* objUiCurrent) {
    const bool following = CheckCurrentObjectUi();
    objGO = obj;
    objVoa = true;
    currentObjectUI = objUiCurrent ? objUiCurrent : SetObjectUI(obj);
    if (obj) {
        if (auto* chave = obj->GetComponent<ChaveClass>(); chave && chave->isPassive) {
            if (PlayerController* pc = ControllerOf(playerOrvik)) pc->passiveGO = obj;
        }
    }
    if (!currentObjectUI) return;
    // A new picture starts through FastTilt. A given one goes to the character, or is reset if a
    // finger was holding the current picture. If the given picture is the current one, this
    // replaces the Desligando that CheckCurrentObjectUi may just have set.
    if (!objUiCurrent) {
        currentObjectUI->FastTilt(!following);
    } else {
        currentObjectUI->status = following ? itemStatus::Reset : itemStatus::SeguindoPlayer;
    }
}

// More than a query: a current picture that is not following the finger is set to Desligando, so
// call it only when that picture should give way.
bool EventClick::CheckCurrentObjectUi() {
    if (!currentObjectUI) return false;
    if (currentObjectUI->status == itemStatus::SeguindoTouch) return true;
    currentObjectUI->status = itemStatus::Desligando;
    return false;
}

// During a scene change the walking flag is left as it is, but objVoa and onEnd are still cleared.
// A picture on its way to the character does not hold walking back.
void EventClick::EndClick() {
    if (!SceneChangeInProgress()) {
        if (!currentObjectUI || currentObjectUI->status == itemStatus::SeguindoPlayer)
            SetTapToWalk(true);
    }
    objVoa = false;
    onEnd = false;
}

// Run-time state is registered beside the scene settings. hit and pointerEventData are not, as
// each use fills them afresh.
ORVIK_REGISTER_COMPONENT(game::EventClick, "EventClick", s) {
    s.field("clickItem", &EventClick::clickItem)
        .field("mask", &EventClick::mask)
        .field("uiObjectFollow", &EventClick::uiObjectFollow)
        .field("canFollowPlayer", &EventClick::canFollowPlayer)
        .field("cantCatchItem", &EventClick::cantCatchItem)
        .field("onlyOrvik", &EventClick::onlyOrvik)
        .field("gm", &EventClick::gm)
        .field("camFade", &EventClick::camFade)
        .field("balaoTipOrvik", &EventClick::balaoTipOrvik)
        .field("balaoTipLunessa", &EventClick::balaoTipLunessa)
        .field("targetMover", &EventClick::targetMover)
        .field("graphicRaycaster", &EventClick::graphicRaycaster)
        .field("eventSystem", &EventClick::eventSystem)
        .field("playerOrvik", &EventClick::playerOrvik)
        .field("cam", &EventClick::cam)
        .field("objGO", &EventClick::objGO)
        .field("currentObjectUI", &EventClick::currentObjectUI)
        .field("moveObjectUITemp", &EventClick::moveObjectUITemp)
        .field("objVoa", &EventClick::objVoa)
        .field("blockClick", &EventClick::blockClick)
        .field("cadeadoObjTip", &EventClick::cadeadoObjTip)
        .field("counting", &EventClick::counting)
        .field("onEnd", &EventClick::onEnd)
        .method("EndClick", &EventClick::EndClick);
}

}  // namespace game
