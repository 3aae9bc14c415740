/*
 * A puzzle slot that takes an item, a character's weight or an NPC and then releases the targets
 * in `unlock`. `OnTriggerEnter2D` sorts what came in; an accepted item goes through `AcceptItem`
 * and a placing tween, whose end leads by `StartUnlocking` and the routine `UnlockItens` to
 * `CheckUnlock`. `OnTriggerExit2D` undoes this through `ItemTakenOut`. `placedObject`,
 * `placedObjectName`, `statusResolvido` and `oneTime` carry the state between these steps; `Save`
 * stores the name and the status, and `Load` rebuilds the scene from the status once the object is
 * set. `Init` has to come first, so the main entry points check `init`.
 */
#include "game/puzzles/CadeadoClass.h"

#include <algorithm>

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundController.h"
#include "game/characters/BolaCanhaoTrigger.h"
#include "game/characters/LunessaJumpTrigger.h"
#include "game/characters/cavaleiroNPC.h"
#include "game/characters/npcController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/guidance/CadeadoActvTips.h"
#include "game/guidance/Tips.h"
#include "game/movement/EventClick.h"
#include "game/movement/FocusPoint.h"
#include "game/movement/PlayerController.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/progression/ChaveLivro.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClickerTime.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/DoubleCadeadoTrigger.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "game/puzzles/PassagemTrigger.h"
#include "game/tween/NightTween.h"
#include "game/ui/UIController.h"

namespace game {

using engine::SceneObject;
using engine::Vector3;

namespace {

// Local positions closer than this count as the same place.
constexpr float kSamePlace = 1e-10f;
// Shared by the placing tween and `FinishPlacingLater`, so the unlocking comes after the same
// delay whether or not the item stays.
constexpr float kPlacingSeconds = 1.0f;
// Length of one half of a bump; growing and shrinking back take 0.4 seconds together.
constexpr float kBumpSeconds = 0.2f;

// An empty list sets no demand and accepts any value; a list with entries accepts just those.
template <class E>
bool Accepts(const std::vector<E>& list, E value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

// Unlike `Accepts`, an empty list gives false here: the value must be named.
template <class E>
bool Holds(const std::vector<E>& list, E value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The reference is reset at once, although the destroy is deferred, so code that tests
// `nightTween` sees straight away that nothing is moving the item.
void DestroyTween(engine::Ref<SceneObject>& t) {
    if (!t) return;
    t->SetActive(false);  // no further steps before the deferred destroy
    engine::Destroy(t.get());
    t.reset();
}

// The NPC walker's controller: on its path-following body's parent, or on the object itself.
npcController* WalkerController(const SceneObject& obj) {
    if (auto* own = obj.GetComponent<npcController>()) return own;
    engine::Transform* parent = obj.transform().parent();
    return parent ? parent->gameObject().GetComponent<npcController>() : nullptr;
}

// The water sprites and mask of a filled container (under its child "Agua").
struct WaterSprites {
    std::vector<engine::SpriteRenderer*> sprites;
    engine::SpriteMask* mask = nullptr;
};

// Also finds inactive water. Without an item or a water object the result is empty and the
// callers' loops and mask tests do nothing.
WaterSprites WaterOf(ChaveClass* chave) {
    WaterSprites w;
    if (!chave || !chave->waterObject) return w;
    w.sprites = chave->waterObject->GetComponentsInChildren<engine::SpriteRenderer>(true);
    w.mask = chave->waterObject->GetComponentInChildren<engine::SpriteMask>(true);
    return w;
}

// Prefers the sprite the item names itself and falls back to one on its object; may be null.
engine::SpriteRenderer* ItemSprite(SceneObject& item, ChaveClass* chave) {
    engine::SpriteRenderer* s = chave ? chave->returnSpriteRenderer() : nullptr;
    return s ? s : item.GetComponent<engine::SpriteRenderer>();
}

}  // namespace

// --- Small accessors -------------------------------------------------------------------------

void CadeadoClass::SetObject(SceneObject* obj) {
    // The object is taken when its name equals the saved one; any other is ignored and
    // `placedObject` stays as it was.
    if (obj && obj->name() == placedObjectName) placedObject = obj;
}

// The block is the first child found by `Init`; a padlock without children has none, and this does
// nothing.
void CadeadoClass::SetBlockPassage(bool shown) {
    if (blockPassage) blockPassage->SetActive(shown);
}

// The unlocking can run many times on the same list, so a message already given by this padlock is
// not logged again.
void CadeadoClass::LogOnce(const std::string& problem) {
    if (std::find(logged_.begin(), logged_.end(), problem) != logged_.end()) return;
    logged_.push_back(problem);
    engine::Log::Error("CadeadoClass " + name() + ": " + problem);
}

void CadeadoClass::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (gm && gm->soundController) gm->soundController->PlayAudio(clip);
}

// Without an animator the sound is skipped too. `AcceptItem` plays the clip itself in that case.
void CadeadoClass::OpeningCue() {
    if (!anim) return;
    anim->SetTrigger("ativa");
    PlayClip(itemEncaixado);
}

// Resets "ativa" first: a trigger still pending could otherwise open the padlock again after it
// has closed.
void CadeadoClass::ClosingCue() {
    if (!anim) return;
    anim->ResetTrigger("ativa");
    anim->SetTrigger("desativa");
    PlayClip(itemDesencaixado);
}

bool CadeadoClass::HasShield() const { return gameObject().GetComponent<BolaCanhaoTrigger>(); }

// The weight must be listed by name. An empty list, which accepts any item, does not let a
// character press the padlock.
bool CadeadoClass::PlayerPresses() const {
    return !pesoAccepted.empty() && acceptPlayerPeso &&
           (Holds(pesoAccepted, InfosItem::Peso::Peso2) ||
            Holds(pesoAccepted, InfosItem::Peso::Peso1));
}

// Rescans the whole graph, needed after blocks and colliders have changed; without a pathfinding
// service nothing happens.
void CadeadoClass::RescanGraph() {
    if (auto* nav = scene().findSystem<engine::PathfindingService>()) nav->Scan();
}

// The routine needs an active object. On an inactive one the request is kept in `activeWhenEnable`
// and `OnEnable` carries it out.
void CadeadoClass::StartUnlocking() {
    if (gameObject().activeInHierarchy()) {
        StartRoutine(UnlockItens());
    } else {
        activeWhenEnable = true;
    }
}

// Enable the timed clicker when there is one, otherwise start the unlocking.
void CadeadoClass::UnlockAtOnce() {
    if (cadeadoClicker) {
        cadeadoClicker->SetEnabled(true);
    } else {
        StartUnlocking();
    }
}

// --- Set-up ----------------------------------------------------------------------------------

void CadeadoClass::Init() {
    SceneObject& self = gameObject();
    // 1.
    gm = GameMaster::Instance();
    cadeadoClicker = self.GetComponent<CadeadoClickerTime>();
    if (!tips) tips = self.GetComponent<Tips>();
    if (!cadeadoActvTips) cadeadoActvTips = self.GetComponent<CadeadoActvTips>();
    anim = self.GetComponent<engine::Animator>();
    if (!anim) anim = self.GetComponentInChildren<engine::Animator>(true);
    boxCollider2D = self.GetComponent<engine::BoxCollider2D>();
    focusPoint = self.GetComponent<FocusPoint>();
    // 2.
    if (!posObj) {
        // With no `posObj` the padlock's own transform serves, with z forced to -0.5; a given
        // `posObj` keeps its z. `localPos` belongs to the space of that transform's parent, so an
        // item that is not reparented lands on the spot when its own parent shares that space.
        posObj = &transform();
        localPos = transform().localPosition();
        worldPos = transform().position();
        localPos.z = -0.5f;
        worldPos.z = -0.5f;
    } else {
        localPos = posObj->localPosition();
        worldPos = posObj->position();
    }
    // 3.
    blockPassage = transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
    targetPlayer = scene().FindWithTag("playerTarget");
    if (!nameObjText) nameObjText = self.GetComponentInChildren<engine::Text>(true);
    if (nameObjText) nameObjText->text = name();
    // True here for a padlock that tilts itself. `AcceptItem` and `Load` also set it for an item
    // that tilts.
    acelerometro = self.GetComponent<InputAccelerometer>() != nullptr;
    // 4.
    if (playerOnly) {
        // Clears the demands so that nothing later in the class acts on them. The trigger handlers
        // test `playerOnly` themselves.
        needFire = needWater = needCut = needPassive = false;
        typeAccepted.clear();
        pesoAccepted.clear();
        corAccepted.clear();
        formatoAccepted.clear();
        npc = nullptr;
        needLunessa = false;
        forNPC = false;
        SetEnabled(false);
    }
    // 5.
    ScanUnlockCompanions();
    // 6.
    if (engine::Engine* e = engine::Engine::currentOrNull()) {
        std::string error;
        objAtivadoParticle = e->resources().Load<engine::Prefab>(kParticleResource, error);
    }
    // May still be null at this point; the methods that hand items over fetch it again from `gm`.
    if (gm) eventClick = gm->evntClick;
    init = true;
}

void CadeadoClass::Start() {
    if (!init) Init();
    if (statusResolvido != kEmpty) {
        Load();
        // A padlock whose passage is not yet saved as 1 does not release its targets here. The
        // return below keeps `PrepareTargets` from locking targets that were already released.
        if (!passagemTrigger || SavedPassage() == 1) CheckUnlock();
        return;
    }
    PrepareTargets();
    placedObject = nullptr;
}

// A fresh padlock hides and locks what it will release.
void CadeadoClass::PrepareTargets() {
    // The kind of target decides how it is locked, and `UnlockItem` and `UnlockOther` undo exactly
    // these changes: an item loses its component and becomes a trigger, another padlock loses its
    // collider, an object tagged "chave" is hidden.
    for (size_t i = 0; i < unlock.size(); ++i) {
        SceneObject* entry = unlock[i].get();
        if (!entry) continue;  // reported when unlocking
        if (auto* item = entry->GetComponent<ChaveClass>()) {
            // As a trigger the item does not stand in the way while locked; `UnlockItem` makes it
            // solid again.
            if (auto* box = entry->GetComponent<engine::BoxCollider2D>()) box->isTrigger = true;
            item->SetEnabled(false);
            if (auto* tilt = entry->GetComponent<InputAccelerometer>()) tilt->SetEnabled(false);
        } else if (auto* other = entry->GetComponent<CadeadoClass>()) {
            if (auto* box = entry->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
            (void)other;
        } else if (entry->CompareTag("chave")) {
            entry->SetActive(false);
        }
    }
}

void CadeadoClass::OnEnable() {
    if (placedObject) {
        // A character pressing the padlock is not restored after the object was off: the lid
        // closes and the slot counts as empty. An item is put back by `Load` instead.
        if (placedObject->CompareTag("Player")) {
            if (anim) anim->SetTrigger("desativa");
            placedObject = nullptr;
        } else {
            Load();
        }
    }
    // Catches up on an unlocking that was asked for while the object was inactive.
    if (activeWhenEnable) StartUnlocking();
}

// --- Tests -----------------------------------------------------------------------------------

CadeadoClass::Condition CadeadoClass::ConditionOf(const ChaveClass& item) const {
    // The order decides when several needs are met: with `needWater` and `needCut`, an item both
    // full and cut counts as Water, and `NeedCondition` then empties it.
    if (needWater && item.fullWater) return Condition::Water;
    // `needPassive` makes the fire a first demand, with the lists still to pass.
    if (needFire && item.fire) return needPassive ? Condition::FireAndLists : Condition::Fire;
    if (needCut && item.cut) return Condition::Cut;
    // A burning item wanted for its fire has returned above, so this line is reached with success
    // by an unlit passive item when no fire is needed. A burning one does not match.
    if (needPassive && item.isPassive && item.fire == needFire) return Condition::PassiveAndLists;
    return Condition::None;
}

// The lists count when no fire, water or cut is asked for, or when `needPassive` adds them to such
// a need.
bool CadeadoClass::ListsApply() const {
    return (!needFire && !needWater && !needCut) || needPassive;
}

// All four lists must agree, but an empty one agrees with anything. With just `typeAccepted`
// filled, weight, colour and shape do not matter.
bool CadeadoClass::MatchesLists(const ChaveClass& item) const {
    return Accepts(typeAccepted, item.typeObject) && Accepts(pesoAccepted, item.pesoObject) &&
           Accepts(corAccepted, item.corObject) && Accepts(formatoAccepted, item.formatoObject);
}

// Asks without changing anything: no water is used and the flags and `oneTime` stay as they are. A
// `perfectObject` overrides every other rule, as it does on entering.
bool CadeadoClass::WouldAccept(const engine::SceneObject& obj, const ChaveClass& item) const {
    if (playerOnly) return false;
    if (perfectObject) return &obj == perfectObject.get();
    switch (ConditionOf(item)) {
        case Condition::Water:
        case Condition::Fire:
        case Condition::Cut:
            return true;
        case Condition::FireAndLists:
        case Condition::PassiveAndLists:
            return MatchesLists(item);
        case Condition::None:
            break;
    }
    // Without lists of its own the padlock answers with the flags of its last test.
    return ListsApply() ? MatchesLists(item) : (_type && _peso && _cor && _formato);
}

// Tests and consumes: a match on water empties the container. A false result is not yet a refusal,
// as `OnTriggerEnter2D` goes on to `CheckObj`.
bool CadeadoClass::NeedCondition(ChaveClass& item) {
    switch (ConditionOf(item)) {
        case Condition::Water:
            item.fullWater = false;
            item.ActiveObjEffect();
            return true;
        case Condition::Fire:
        case Condition::Cut:
            return true;
        case Condition::FireAndLists:
        case Condition::PassiveAndLists:
            return CheckObj(item);
        case Condition::None:
            break;
    }
    return false;
}

// Renews the four flags when the lists apply and otherwise judges by the flags of the previous
// test.
bool CadeadoClass::CheckObj(ChaveClass& item) {
    if (ListsApply()) {
        _type = Accepts(typeAccepted, item.typeObject);
        _peso = Accepts(pesoAccepted, item.pesoObject);
        _cor = Accepts(corAccepted, item.corObject);
        _formato = Accepts(formatoAccepted, item.formatoObject);
    }
    if (_type && _peso && _cor && _formato) {
        // This marks an item that lies here and can be taken out again: `AcceptItem` then does not
        // lock it or hand it back under `oneTime`, and `OnTriggerExit2D` treats its leaving as a
        // removal.
        oneTime = false;
        return true;
    }
    return false;
}

// --- Entering --------------------------------------------------------------------------------

void CadeadoClass::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!init) Init();
    SceneObject& obj = other.gameObject();
    auto* item = obj.GetComponent<ChaveClass>();
    npcController* enteringWalker = WalkerController(obj);
    // A walker's visual child counts as the walker itself.
    const bool ownNpc = npc && (&obj == npc.get() ||
                                (enteringWalker && &enteringWalker->gameObject() == npc.get()));
    if (playerOnly) {
        // Takes nothing; only its block comes back when something leaves.
    } else if (item && !placedObject) {
        // 1., 2.
        bool accepted = false;
        // Identity decides here, not properties: an equal copy of the object is refused.
        if (perfectObject) {
            accepted = &obj == perfectObject.get();
        } else {
            // Same decision as WouldAccept; these also empty a container and keep the flags.
            accepted = NeedCondition(*item) || CheckObj(*item);
        }
        if (accepted) {
            AcceptItem(*item);
        } else {
            RefuseItem(*item);
        }
    } else if (!ownNpc) {
        // 3.
        if (obj.CompareTag("Player")) {
            PlayerEnter(obj);
        } else if (npcController* walker = enteringWalker; walker && !perfectObject) {
            // An NPC never takes the place of an object already lying here.
            if (!placedObject) {
                // Stored so that the place counts as occupied while the walker is on it.
                placedObject = &walker->gameObject();
                StartRoutine(walker->WaitPathComplete());
            }
        }
    } else if (!placedObject) {
        // 4. The padlock's own NPC arrived.
        if (!(focusPoint && focusPoint->active)) StartUnlocking();
        OpeningCue();
        placedObjectName = npc->name();
        // The flag is stored by `Save`, so the event is not repeated by a later visit.
        if (!sendedAnalytics) {
            engine::Analytics::events().LogEvent(
                kAnalyticsEvent, engine::AnalyticsService::kParameterGroupId, analyticsName);
            sendedAnalytics = true;
        }
        Save(kByNpc);
    }
    // 5.
    RescanGraph();
    if (HasShield()) {
        // Replaces the status `AcceptItem` has just stored: a padlock with a shield starts as
        // empty after a reload, and the item's saved place is cleared to match.
        Save(kEmpty);
        if (item) {
            if (auto* place = obj.GetComponent<ChavePosition>()) {
                place->posLocal = Vector3{};
                place->SavePos();
            }
        }
    }
}

// Sent once per padlock, and not at all without a name. `Save` keeps the flag and `Load` reads it
// back.
void CadeadoClass::SendAnalytics() {
    if (sendedAnalytics || analyticsName.empty()) return;
    engine::Analytics::events().LogEvent(
        kAnalyticsEvent, engine::AnalyticsService::kParameterGroupId, analyticsName);
    sendedAnalytics = true;
}

// The first call creates the effect under the padlock and keeps it in `particle`; later calls
// replay that one instead of adding more.
void CadeadoClass::ShowParticle() {
    if (particle) {
        if (auto* p = particle->GetComponentInChildren<engine::ParticleSystem>(true)) p->Play();
        return;
    }
    if (!objAtivadoParticle) return;
    SceneObject* p = engine::Instantiate(objAtivadoParticle, &transform());
    if (!p) return;
    p->transform().setLocalPosition({0, 0, 0});
    p->transform().setLocalRotation(engine::Quaternion::identity());
    particle = p;
}

// A solved padlock with an NPC lets the walkers through its navigation area.
void CadeadoClass::MarkNpcArea() {
    if (!npc) return;
    auto* area = gameObject().GetComponentInChildren<engine::GraphUpdateArea>(true);
    if (!area) return;
    area->modifyTag = true;
    area->setTag = kNpcNavigationTag;
    area->Apply();
}

// The steps depend on their order. `Save` stores the plain solved state early; the passive step
// replaces it with one that has no object, and the perfect object step replaces the status with
// its own. `oneTime` must already be settled by `CheckObj`, since it decides whether the item
// stays removable.
void CadeadoClass::AcceptItem(ChaveClass& item) {
    SceneObject& obj = item.gameObject();
    // 1. - 3.
    SendAnalytics();
    // With a clicker the lid is not opened yet: the timed clicker still has to be dealt with.
    if (anim && !cadeadoClicker) OpeningCue();
    ShowParticle();
    // 4.
    if (!forNPC && !acelerometro && !keepCollision) {
        // The way stays shut while an NPC has still to act, for tilt puzzles, and where
        // `keepCollision` asks for it. `Load` applies the same rule.
        SetBlockPassage(false);
        MarkNpcArea();
    }
    // 5.
    placedObject = &obj;
    // Set before `Save`, which writes this name.
    placedObjectName = obj.name();
    Save(kByAttributes);
    // 6.
    InputAccelerometer* tilt = item.inputAccelerometer.get();
    if (tilt) {
        // Either the item's tilting is switched off and it is placed like any other, or the whole
        // padlock becomes a tilt puzzle and does not pin the item.
        if (blockAcelerometer) {
            tilt->SetEnabled(false);
        } else {
            acelerometro = true;
        }
    }
    // 7.
    if (acelerometro && !perfectObject) {
        // A tilting item gets no placing tween, so there is no tween end to start the unlocking.
        UnlockAtOnce();
    } else if (!perfectObject) {
        // `OpeningCue` is silent without an animator, so the clip is played here.
        if (!anim) PlayClip(itemEncaixado);
        ApplySpriteOrder(obj);
        const bool rotate = blockAcelerometer && rotateAcelObj && tilt && tilt->rotationCadeado;
        if (HasShield() && posObj) {
            // The shield becomes a child of the place, so its target is zero. The world position
            // is kept, which lets the tween slide it in from where it is.
            obj.transform().SetParent(posObj.get(), true);
            TweenIntoPlace(obj, Vector3{0, 0, 0}, rotate, false);
        } else {
            TweenIntoPlace(obj, localPos, rotate, false);
        }
        if (canShakeCamera && needWater && gm && gm->cameraShake)
            gm->cameraShake->ShakeWithStrength(1.3f);
    }
    // 8.
    item.cadeadoIN = true;
    // 9.
    if (oneTime) {
        // `oneTime` is still true when `CheckObj` did not accept the item: it passed by fire,
        // water or cut, or it is the perfect object. A lit item brought for `needFire`, for
        // example, has done its work and goes back to the player; otherwise the item is locked in
        // place.
        if (needFire || needWater || needCut) {
            SetEnabled(false);
            item.cadeadoIN = false;
            HandBack(obj);
        } else {
            LockIn(item);
        }
    }
    // 10.
    if (applyFire) {
        // The padlock changes the item instead of keeping it. If `applyWater` is set too, the item
        // ends up both burning and full. The effect is refreshed after the flags, so that it sees
        // the new state.
        item.cadeadoIN = false;
        item.fire = true;
        item.isPassive = true;
        item.fullWater = applyWater;
        if (item.fireObject) item.fireObject->SetActive(true);
        item.ActiveObjEffect();
    } else if (applyWater) {
        // Filling with water puts the fire out and ends the passive state.
        item.cadeadoIN = false;
        item.fire = false;
        item.isPassive = false;
        item.fullWater = true;
        item.ActiveObjEffect();
    }
    // 11.
    if (needPassive) {
        item.cadeadoIN = false;
        if (auto* place = obj.GetComponent<ChavePosition>()) {
            place->posLocal = Vector3{};
            place->SavePos();
        }
        HandBack(obj);
        // Solved, holding nothing (the item is back in the hands), as when walked into.
        placedObject = nullptr;
        // Cleared before saving, so that no object is looked for when the padlock is loaded.
        placedObjectName.clear();
        Save(kByAttributes);
    }
    // 12.
    if (tips) tips->SetEnabled(false);
    if (cadeadoActvTips) cadeadoActvTips->SetEnabled(false);
    // 13.
    if (perfectObject) {
        if (canBump) Bump(true);
        // Covers the two cases in which the opening cue was left out above.
        if (!anim || cadeadoClicker) PlayClip(itemEncaixado);
        if (hidePerfectObject) {
            // A hidden item shows no movement, so the placing tween is skipped and the unlocking
            // starts directly.
            obj.SetActive(false);
            UnlockAtOnce();
        } else {
            ApplySpriteOrder(obj);
            if (posObj) obj.transform().SetParent(posObj.get(), true);
            TweenIntoPlace(obj, Vector3{0, 0, 0}, false, true);
        }
        // Replaces the status stored in step 5, so `Load` takes the branch that snaps the object
        // onto `posObj` and locks it.
        Save(kPerfectObject);
    }
}

// An earlier tween is destroyed first, or the two would pull the item to different places. The end
// of the new one calls `PlacingFinished`, which carries the solving on.
void CadeadoClass::TweenIntoPlace(SceneObject& item, Vector3 to, bool rotate, bool perfect) {
    DestroyTween(nightTween);
    NightTweenParams params = NightTweenParams::New();
    params.Property(NTPropType::transformLocalPosition, to).Ease(ease);
    // A perfect object takes the rotation of its place. Other items turn to 90 degrees when asked
    // to, or keep their own angle.
    if (perfect && posObj) {
        params.Property(NTPropType::transformRotation, posObj->rotation());
    } else if (rotate) {
        params.Property(NTPropType::transformEulerAngles, Vector3{0, 0, 90});
    }
    // The tween runs on the item and may outlast the padlock, hence the Ref and the test in the
    // callback.
    engine::Ref<CadeadoClass> self = this;
    params.OnFinish([self, perfect] {
        if (self) self->PlacingFinished(perfect);
    });
    nightTween = NightTween::Create(&item, kPlacingSeconds, params);
}

// With a clicker the solving stops here and the clicker is switched on in place of the unlocking.
void CadeadoClass::PlacingFinished(bool perfect) {
    if (cadeadoClicker) {
        cadeadoClicker->SetEnabled(true);
        return;
    }
    if (!perfect && anim) anim->SetTrigger("ativa");
    StartUnlocking();
}

// Takes the item out of play for good: no collider, no outline, not active and no longer among the
// touchable objects. `Load` calls it again for a restored perfect object.
void CadeadoClass::LockIn(ChaveClass& item) {
    SceneObject& obj = item.gameObject();
    if (item.boxCollider2D) {
        item.boxCollider2D->SetEnabled(false);
    } else if (auto* box = obj.GetComponent<engine::BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    item.perfectPosition = true;
    if (item.contorno) {
        item.contorno->SetEnabled(false);
    } else if (engine::Material* m = item.spriteMaterial()) {
        m->SetFloat(ChaveClass::kOutline, 0.0f);
        item.shaderContorno = 0.0f;
    }
    item.objAtivo = false;
    if (gm) {
        // Removes all entries that point to this object, so a duplicate in the list does not leave
        // it touchable.
        auto& touched = gm->touchableGO;
        touched.erase(
            std::remove_if(touched.begin(), touched.end(),
                           [&obj](const engine::Ref<SceneObject>& o) { return o.get() == &obj; }),
            touched.end());
    }
}

// `Load` asks this before moving the item here. One that was handed back or changed by fire or
// water belongs to the player again and must stay where it is.
bool CadeadoClass::KeepsItsItem() const {
    // (Not `oneTime`: a first load clears it, and a padlock loads again when its world shows.)
    const bool handsBack = needFire || needWater || needCut;
    return !handsBack && !applyFire && !applyWater;
}

// Without an `eventClick` nothing happens and a running placing tween goes on as usual.
void CadeadoClass::HandBack(SceneObject& item) {
    if (!eventClick && gm) eventClick = gm->evntClick;
    if (!eventClick) return;
    MoveObjectsUI* picture = eventClick->SetObjectUI(&item);
    eventClick->ResetToPlayer(&item, picture);
    // The item is the player's again: a placing tween would pull it back here after he put it
    // down elsewhere. Its end, the unlocking, still comes after the same second.
    if (nightTween) {
        DestroyTween(nightTween);
        StartRoutine(FinishPlacingLater());
    }
}

// Stands in for the end of the destroyed tween, so the padlock is still solved although the item
// has left.
engine::Routine CadeadoClass::FinishPlacingLater() {
    co_await engine::Wait::Seconds(kPlacingSeconds);
    PlacingFinished(false);
}

// Stacks the item and its water as one group. With `spriteOrder` 10 and two water sprites the item
// gets 10, the water 11 and 12, and the mask reaches from 9 to 12. An order of 0 or an empty layer
// name leaves that setting alone.
void CadeadoClass::ApplySpriteOrder(SceneObject& item) {
    auto* chave = item.GetComponent<ChaveClass>();
    engine::SpriteRenderer* sprite = ItemSprite(item, chave);
    if (!sprite) return;
    const WaterSprites water = WaterOf(chave);
    if (spriteOrder != 0) {
        // The old order is kept before it is overwritten; `RestoreSpriteOrder` needs it when the
        // item is taken out.
        spriteOrderPlacedObj = sprite->sortingOrder;
        sprite->sortingOrder = spriteOrder;
        for (size_t i = 0; i < water.sprites.size(); ++i)
            water.sprites[i]->sortingOrder = spriteOrder + 1 + static_cast<int>(i);
        if (water.mask) {
            water.mask->backSortingOrder = spriteOrder - 1;
            water.mask->frontSortingOrder = spriteOrder + static_cast<int>(water.sprites.size());
        }
    }
    if (!spriteLayerName.empty()) {
        spriteLayerNamePlacedObj = sprite->sortingLayerName;
        sprite->sortingLayerName = spriteLayerName;
        for (auto* s : water.sprites) s->sortingLayerName = spriteLayerName;
        if (water.mask) {
            water.mask->frontSortingLayerName = spriteLayerName;
            water.mask->backSortingLayerName = spriteLayerName;
        }
    }
}

// Tests the same settings as `ApplySpriteOrder`, so it restores just what that changed. The
// water's orders are worked out again from the item's: with a saved order of 3 and two water
// sprites they become 4 and 5, and the mask spans 2 to 5.
void CadeadoClass::RestoreSpriteOrder(SceneObject& item) {
    auto* chave = item.GetComponent<ChaveClass>();
    engine::SpriteRenderer* sprite = ItemSprite(item, chave);
    if (!sprite) return;
    const WaterSprites water = WaterOf(chave);
    if (spriteOrder != 0) {
        sprite->sortingOrder = spriteOrderPlacedObj;
        for (size_t i = 0; i < water.sprites.size(); ++i)
            water.sprites[i]->sortingOrder = spriteOrderPlacedObj + 1 + static_cast<int>(i);
        if (water.mask) {
            water.mask->backSortingOrder = spriteOrderPlacedObj - 1;
            water.mask->frontSortingOrder =
                spriteOrderPlacedObj + static_cast<int>(water.sprites.size());
        }
    }
    if (!spriteLayerName.empty()) {
        sprite->sortingLayerName = spriteLayerNamePlacedObj;
        for (auto* s : water.sprites) s->sortingLayerName = spriteLayerNamePlacedObj;
        if (water.mask) {
            water.mask->frontSortingLayerName = spriteLayerNamePlacedObj;
            water.mask->backSortingLayerName = spriteLayerNamePlacedObj;
        }
    }
}

// Sends a wrong item back to the player. An item already on its way back or lying in a padlock is
// left alone, so repeated contacts do not restart the return.
void CadeadoClass::RefuseItem(ChaveClass& item) {
    if (item.resetinPos || item.cadeadoIN) return;
    SceneObject& obj = item.gameObject();
    item.resetinPos = true;
    item.seguindoPlayer = true;
    if (auto* place = obj.GetComponent<ChavePosition>()) {
        // Clears the saved place: the item is with the player now, not lying where it was last put
        // down.
        place->posLocal = Vector3{};
        place->SavePos();
    }
    if (!eventClick && gm) eventClick = gm->evntClick;
    if (eventClick) eventClick->ResetToPlayer(&obj, nullptr);
    if (gm && gm->uiController) gm->uiController->PlayEffect(kRefusalSound);
    item.cadeadoIN = false;
    if (tips) tips->TipsClicked();
    engine::Log::Info("Entrou aqui para resetar pos");
}

// Checked in order: an item lying here, a passive item carried by the character, his weight, then
// the special case for Lunessa. An ordinary item lying here ends the method after noting that the
// player stands over it.
void CadeadoClass::PlayerEnter(SceneObject& character) {
    auto* placedItem = placedObject ? placedObject->GetComponent<ChaveClass>() : nullptr;
    const bool holdsItem = placedObject && !placedObject->CompareTag("Player");
    if (holdsItem && !perfectObject) {
        if (!ignorePlayerCollision && placedItem) placedItem->playerOver = true;
        return;
    }
    auto* pc = character.GetComponent<PlayerController>();
    // An empty padlock that needs Lunessa skips the passive and weight tests and goes to the block
    // below.
    if (!(needLunessa && !placedObject)) {
        ChaveClass* passive =
            pc && pc->passiveGO ? pc->passiveGO->GetComponent<ChaveClass>() : nullptr;
        if (needPassive && passive && passive->isPassive) {
            if (NeedCondition(*passive) && !applyFire && !applyWater) {
                OpeningCue();
                StartUnlocking();
                SetBlockPassage(false);
                // Saved as solved, holding nothing, so a reload keeps the way open.
                placedObjectName.clear();
                Save(kByAttributes);
            }
        } else if (PlayerPresses()) {
            // Entering again while the character already counts as placed does not start the
            // unlocking a second time.
            if (!placedObject) {
                StartUnlocking();
                OpeningCue();
            }
            placedObject = &character;
        }
    }
    if (needLunessa && !placedObject) {
        if (pc && pc->lunessa) {
            SetBlockPassage(false);
            // Changing the character is barred while she is inside; `PlayerExit` allows it again.
            if (gm && gm->changeCharacter) gm->changeCharacter->SetEnabled(false);
            auto* jump = gameObject().GetComponent<LunessaJumpTrigger>();
            if (jump && !jump->makingJump) {
                Vector3 dir = character.transform().position() - transform().position();
                // A length below 1e-5 gives a zero direction instead of a division by almost
                // nothing when both stand on the same spot.
                dir = dir.magnitude() < 1e-5f ? Vector3{} : dir.normalized();
                jump->DetermineDirection(dir);
            }
        }
    }
}

// --- Staying ---------------------------------------------------------------------------------

void CadeadoClass::OnTriggerStay2D(engine::Collider2D& other) {
    // Holds the placed item on its spot while it stays in the area.
    if (!enabled() || !placedObject || &other.gameObject() != placedObject.get()) return;
    // A tilting item has to move freely, and a running tween would be cut short by the snap below.
    if (acelerometro || nightTween) return;
    engine::Transform& t = placedObject->transform();
    // The constant is compared with a squared length, so 1e-10 stands for a distance of 1e-5.
    if ((t.localPosition() - localPos).sqrMagnitude() < kSamePlace) return;
    t.setLocalPosition(HasShield() ? Vector3{0, 0, -0.5f} : Vector3{localPos.x, localPos.y, -0.5f});
}

// --- Leaving ---------------------------------------------------------------------------------

void CadeadoClass::OnTriggerExit2D(engine::Collider2D& other) {
    if (!init) Init();
    // The padlock switching its own area off (solved, or waiting for a shield) is not the
    // object leaving: everything inside reads as gone, but nothing was taken out.
    const bool ownAreaOff = boxCollider2D && !boxCollider2D->isActiveAndEnabled();
    if (!ownAreaOff) {
        SceneObject& obj = other.gameObject();
        // 1.
        if (playerOnly) SetBlockPassage(true);
        // While `oneTime` is true no removable item lies here, so an object leaving matters just
        // when it is the player.
        if (&obj != placedObject.get() || oneTime) {
            // 2.
            if (obj.CompareTag("Player")) PlayerExit(obj);
        } else {
            // 3.
            ItemTakenOut(obj);
        }
    }
    // 4.
    RescanGraph();
}

// Follows the branches of `PlayerEnter` and takes back what each of them did.
void CadeadoClass::PlayerExit(SceneObject& character) {
    const bool holdsItem = placedObject && !placedObject->CompareTag("Player");
    auto* pc = character.GetComponent<PlayerController>();
    if (holdsItem && !perfectObject) {
        auto* placedItem = placedObject->GetComponent<ChaveClass>();
        if (!ignorePlayerCollision && placedItem) placedItem->playerOver = false;
    } else if (needLunessa) {
        if (pc && pc->lunessa) {
            SetBlockPassage(true);
            auto* jump = gameObject().GetComponent<LunessaJumpTrigger>();
            if (jump && jump->makingJump) jump->EndJump();
            if (gm && gm->changeCharacter) gm->changeCharacter->SetEnabled(true);
        }
    } else if (PlayerPresses()) {
        ClosingCue();
        // Runs the targets again on leaving. With `blockAgain` a plain target is toggled, so what
        // the step onto the padlock hid is shown again.
        StartUnlocking();
        placedObject = nullptr;
        placedObjectName.clear();
        Save(kEmpty);
    }
}

// Returns the padlock to its empty state. The sprite order is restored and the tween destroyed
// first, so that nothing of the padlock still acts on the item once it is free.
void CadeadoClass::ItemTakenOut(SceneObject& obj) {
    auto* item = obj.GetComponent<ChaveClass>();
    // 1.
    ClosingCue();
    // 2.
    InputAccelerometer* tilt = item ? item->inputAccelerometer.get() : nullptr;
    // A padlock for path pieces gives the item its tilting back; elsewhere the removal of a
    // tilting item ends the tilt mode that `AcceptItem` switched on.
    if (Holds(typeAccepted, InfosItem::TypeObj::Caminho)) {
        if (tilt) tilt->SetEnabled(true);
    } else if (tilt) {
        acelerometro = false;
    }
    // 3.
    RestoreSpriteOrder(obj);
    // 4.
    DestroyTween(nightTween);
    if (HasShield()) StartRoutine(WaitShieldActivate(&obj));
    // 5.
    placedObject = nullptr;
    // Cleared before `Save`, which would otherwise store the item as still placed.
    placedObjectName.clear();
    Save(kEmpty);
    SetBlockPassage(true);
    // Back to the starting value: the next item has to pass `CheckObj` to become removable.
    oneTime = true;
    if (targetPlayer) {
        if (auto* mover = targetPlayer->GetComponent<TargetMover_Touch>())
            mover->UpdatePosition(targetPlayer->transform().position());
    }
    if (item) item->cadeadoIN = false;
    // Walks the targets once more; plain ones toggle back under `blockAgain`.
    if (blockAgain) StartUnlocking();
    // Comes after the block is shown again, so the bounds passed to the graph are those of the
    // collider now in the way.
    if (!acelerometro && blockPassage) {
        auto* nav = scene().findSystem<engine::PathfindingService>();
        auto* box = blockPassage->GetComponent<engine::Collider2D>();
        if (nav && box) {
            const engine::Bounds b = box->bounds();
            nav->UpdateGraphs({b.min().xy(), b.max().xy()});
        }
    }
}

engine::Routine CadeadoClass::WaitShieldActivate(engine::Ref<SceneObject> shield) {
    // With the area off, the shield being lifted cannot be caught again at once. `OnTriggerExit2D`
    // recognises the switched-off area and does not take it for another removal.
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    co_await engine::Wait::Seconds(0.1f);
    // `AcceptItem` made the shield a child of the place. It moves up to the place's parent and
    // keeps its world position.
    if (shield && posObj) shield->transform().SetParent(posObj->parent(), true);
    while (true) {
        // Tested on every round because the shield may be destroyed between frames. The wait ends
        // when it is gone, has no sprite, or its sprite is enabled again.
        if (!shield) break;
        auto* chave = shield->GetComponent<ChaveClass>();
        engine::SpriteRenderer* s = ItemSprite(*shield, chave);
        if (!s || s->enabled()) break;
        co_await engine::Wait::EndOfFrame();
    }
    if (boxCollider2D) boxCollider2D->SetEnabled(true);
}

// --- Bumps -----------------------------------------------------------------------------------

void CadeadoClass::Bump(bool grow) {
    // Grows by 0.25 and, when that tween ends, calls itself with false to shrink by the same
    // amount: 1 becomes 1.25 and then 1 again. The second call sets no callback, so the bump stops
    // there.
    const Vector3 s = transform().localScale();
    const float d = grow ? 0.25f : -0.25f;
    NightTweenParams params = NightTweenParams::New();
    params.Property(NTPropType::transformLocalScale, Vector3{s.y + d, s.y + d, s.z});
    if (grow) {
        engine::Ref<CadeadoClass> self = this;
        params.OnFinish([self] {
            if (self) self->Bump(false);
        });
    }
    NightTween::Create(&gameObject(), kBumpSeconds, params);
}

// The same two steps as `Bump` with 0.05, on the item. `placedObject` is tested on each call, as
// the item may be taken out before the second half.
void CadeadoClass::BumpObject(bool grow) {
    if (!placedObject) return;
    const Vector3 s = placedObject->transform().localScale();
    const float d = grow ? 0.05f : -0.05f;
    NightTweenParams params = NightTweenParams::New();
    params.Property(NTPropType::transformLocalScale, Vector3{s.y + d, s.y + d, s.z});
    if (grow) {
        engine::Ref<CadeadoClass> self = this;
        params.OnFinish([self] {
            if (self) self->BumpObject(false);
        });
    }
    NightTween::Create(placedObject.get(), kBumpSeconds, params);
}

// --- Saving and loading ----------------------------------------------------------------------

void CadeadoClass::Save(int status) {
    // The keys are built from the object's name, so two padlocks with one name would overwrite
    // each other's state. The analytics flag is written when set and not reset here.
    statusResolvido = status;
    AppPrefs::SetInt(name() + kStatusSuffix, status);
    AppPrefs::SetString(name() + kPlacedSuffix, placedObjectName);
    AppPrefs::SetString(name(), name());
    if (sendedAnalytics) AppPrefs::SetInt(name() + kAnalyticsSuffix, 1);
}

void CadeadoClass::Load() {
    // Restores a solved padlock without tweens or sounds. It works on `placedObject`, so the saved
    // object has to be set before; without one there is little to restore.
    if (!init) Init();
    if (!placedObject) {
        // A passive padlock walked into holds nothing; only its hint and its block go.
        if (needPassive && statusResolvido == kByAttributes) {
            if (tips) tips->SetEnabled(false);
            if (cadeadoActvTips) cadeadoActvTips->SetEnabled(false);
            SetBlockPassage(false);
        }
        return;
    }
    if (tips) tips->SetEnabled(false);
    if (cadeadoActvTips) cadeadoActvTips->SetEnabled(false);
    SceneObject& obj = *placedObject;
    auto* item = obj.GetComponent<ChaveClass>();
    switch (statusResolvido) {
        case kByNpc:
            if (anim) anim->SetTrigger("ativa");
            if (npc) {
                if (npcController* walker = WalkerController(*npc); walker && walker->anim)
                    walker->anim->SetBool("otherAnim", true);
            }
            break;
        case kPerfectObject: {
            // Snapped instead of tweened: the old world position is dropped, and the local
            // position and rotation are set to those of the place.
            if (posObj) obj.transform().SetParent(posObj.get(), false);
            ApplySpriteOrder(obj);
            obj.transform().setLocalPosition({0, 0, 0});
            obj.transform().setLocalRotation(engine::Quaternion::identity());
            if (hidePerfectObject) obj.SetActive(false);
            if (item) LockIn(*item);
            // While the passage is still to be used, the lid stays closed and the focus stays
            // available.
            if (!passagemTrigger || SavedPassage() == 1) {
                if (anim) anim->SetTrigger("ativa");
                if (focusPoint) focusPoint->SetEnabled(false);
            }
            npcController* walker = npc ? WalkerController(*npc) : nullptr;
            const bool partnerHolds =
                refOtherCadeadoClass && refOtherCadeadoClass->hasPlacedObject();
            if (walker && npcDirection && !partnerHolds) {
                const Vector3 a = npc->transform().localPosition();
                const Vector3 b = npcDirection->localPosition();
                const float dx = a.x - b.x;
                const float dy = a.y - b.y;
                // Flat distance, squared, so 1 means one unit and z is ignored. Offsets of 0.6 and
                // 0.6 give 0.72 and the walker stays; 1 and 0.5 give 1.25 and he is sent.
                if (dx * dx + dy * dy > 1.0f) StartRoutine(walker->ActiveNPC(npcDirection));
            }
            break;
        }
        case kByAttributes: {
            if (KeepsItsItem()) {
                if (!(needWater && !applyFire)) obj.transform().setLocalPosition(localPos);
                // It lies here again, as when it was put down.
                if (item) item->cadeadoIN = true;
            }
            // Lets `OnTriggerExit2D` see a later removal of the restored item, as after a fresh
            // placing.
            oneTime = false;
            if (InputAccelerometer* tilt = item ? item->inputAccelerometer.get() : nullptr) {
                if (blockAcelerometer) {
                    tilt->SetEnabled(false);
                } else {
                    acelerometro = true;
                }
            }
            if (anim) anim->SetTrigger("ativa");
            // The focus belongs to the moment of solving; a restored padlock and its targets must
            // not move the view again.
            if (focusPoint) focusPoint->SetEnabled(false);
            for (const auto& target : unlock) {
                if (!target) continue;
                if (auto* f = target->GetComponent<FocusPoint>()) f->SetEnabled(false);
            }
            break;
        }
        default:
            break;
    }
    // A book key in the NPC's role is shown at once. `npc` is then cleared, so `SendNpc` has
    // nobody to send.
    if (forNPC && npc && npc->GetComponent<ChaveLivro>()) {
        npc->SetActive(true);
        npc->GetComponent<ChaveLivro>()->SetEnabled(true);
        npc = nullptr;
    }
    if (passagemTrigger && SavedPassage() != 1) {
        EnablePassage();
        if (cadeadoClicker) cadeadoClicker->SetEnabled(true);
    }
    if (!forNPC && !acelerometro && !keepCollision) SetBlockPassage(false);
    // Restored so that solving the padlock again does not report it twice.
    if (AppPrefs::GetInt(name() + kAnalyticsSuffix) == 1) sendedAnalytics = true;
}

// --- Unlocking -------------------------------------------------------------------------------

engine::Routine CadeadoClass::UnlockItens() {
    // 1.
    activeWhenEnable = false;
    // 2.
    if (forNPC) {
        while (nightTween) co_await engine::Wait::NextFrame();
        // With `forNPC` the first unlocking goes to the NPC alone. A walker or a knight is sent
        // off, a book key is just shown and then dropped as NPC.
        if (npc) {
            npcController* walker = npc->GetComponent<npcController>();
            if (walker) {
                StartRoutine(walker->ActiveNPC(npcDirection));
            } else if (auto* key = npc->GetComponent<ChaveLivro>()) {
                npc->SetActive(true);
                key->SetEnabled(true);
                npc = nullptr;
            } else if (auto* knight = npc->GetComponent<cavaleiroNPC>()) {
                StartRoutine(knight->ActiveNPC(npcDirection));
            } else {
                LogOnce("npc " + npc->name() + " is no NPC walker, book key or knight");
            }
        }
        // Cleared so that the next unlocking, such as the one when the NPC arrives, goes on to the
        // targets.
        forNPC = false;
        co_await engine::Wait::NextFrame();
        co_return;
    }
    // 3.
    if (!focusPoint || focusPoint->active) {
        // With no focus, or with one already running, there is nothing to wait for and the targets
        // are released directly.
        CheckUnlock();
        co_await engine::Wait::NextFrame();
        co_return;
    }
    // 4.
    if (anim) co_await engine::Wait::Seconds(0.5f);
    // Asked before the focus starts, so the view does not move while the other half of a double
    // padlock is still open. `CheckUnlock` asks again because it is also called without this
    // routine.
    if (doubleCadeado && !doubleCadeado->Check()) co_return;
    if (focusPoint && focusPoint->enabled()) focusPoint->StartFocus();
    CheckUnlock();
    co_await engine::Wait::NextFrame();
}

void CadeadoClass::CheckUnlock() {
    // Releases the targets, then sends the NPC, and unless `repeat` is set switches the padlock's
    // own area off. Can run more than once, for instance again after a load, so the branches for
    // single targets have to bear repetition.
    if (!init) Init();
    // 1.
    if (doubleCadeado && !doubleCadeado->Check()) return;
    // 2. A target may change the list (another padlock's unlocking): walk a copy.
    const std::vector<engine::Ref<SceneObject>> targets = unlock;
    for (size_t i = 0; i < targets.size(); ++i) {
        SceneObject* entry = targets[i].get();
        if (!entry) {
            LogOnce("unlock[" + std::to_string(i) + "] names no object; it is skipped");
            continue;
        }
        engine::Log::Debug(name() + " unlock " + entry->name());
        // The order of the tests matters: a target that is an item is handled as one even if it
        // has other parts too.
        if (auto* item = entry->GetComponent<ChaveClass>()) {
            UnlockItem(*entry, *item);
        } else if (PassagemTrigger* passage = PassageOf(*entry)) {
            UnlockPassage(*entry, *passage);
        } else {
            UnlockOther(*entry);
        }
    }
    // 3.
    SendNpc();
    // 4.
    if (!repeat && boxCollider2D) boxCollider2D->SetEnabled(false);
}

// Undoes `PrepareTargets` for an item: the component is switched on and the collider is solid and
// enabled again.
void CadeadoClass::UnlockItem(SceneObject& entry, ChaveClass& item) {
    PlayClip(chaveDesbloqueada);
    item.SetEnabled(true);
    auto* place = entry.GetComponent<ChavePosition>();
    if (place) place->posAtual = entry.transform().position();
    if (auto* box = entry.GetComponent<engine::BoxCollider2D>()) {
        box->isTrigger = false;
        box->SetEnabled(true);
    }
    if (engine::SpriteRenderer* s = ItemSprite(entry, &item)) s->SetEnabled(true);
    // Done here as well because `CheckUnlock` leaves the area on when `repeat` is set.
    if (perfectObject && boxCollider2D) boxCollider2D->SetEnabled(false);
    if (item.inputAccelerometer) item.inputAccelerometer->IgnoreCollider();
    // A partner that holds nothing (or none at all) lets the item fly to the character.
    const bool partnerHolds = refOtherCadeadoClass && refOtherCadeadoClass->hasPlacedObject();
    // A `posLocal` near zero means that no place has been saved for the item. One that has been
    // moved before is not fetched to the character again when the unlocking is repeated.
    if (directPlayer && !partnerHolds && place && place->posLocal.sqrMagnitude() < kSamePlace) {
        if (!eventClick && gm) eventClick = gm->evntClick;
        if (eventClick) eventClick->ResetToPlayer(&entry, nullptr);
        // Saved after the item was sent, so that the test above fails next time.
        place->posLocal = entry.transform().localPosition();
        place->SavePos();
        item.seguindoPlayer = true;
    }
}

void CadeadoClass::UnlockOther(SceneObject& entry) {
    // The more specific kinds come first, and each one handled returns. What is left is a plain
    // object, which is hidden or toggled.
    if (UnlockMask(entry)) return;
    if (auto* other = entry.GetComponent<CadeadoClass>()) {
        (void)other;
        if (auto* box = entry.GetComponent<engine::BoxCollider2D>()) {
            // `PrepareTargets` switched this collider off, so the first unlocking enables it. If
            // it is already on, it becomes solid instead.
            if (box->enabled()) {
                box->isTrigger = false;
            } else {
                box->SetEnabled(true);
            }
        }
        return;
    }
    if (UnlockBlockedArea(entry)) return;
    if (entry.CompareTag("chave") || entry.CompareTag("climber")) {
        // A book key collected in an earlier session stays collected when the padlock is
        // restored.
        if (gm && std::any_of(gm->chavesColetadas.begin(), gm->chavesColetadas.end(),
                              [&](const auto& k) { return k.get() == &entry; }))
            return;
        entry.SetActive(true);
        if (auto* f = entry.GetComponent<FocusPoint>(); f && f->enabled()) f->StartFocus();
        return;
    }
    if (!npc) {
        // Without `blockAgain` the target is hidden however often this runs. With it each run
        // flips the state, so an even number of runs leaves the target as it was.
        entry.SetActive(blockAgain ? !entry.activeSelf() : false);
        return;
    }
    // With an NPC the padlock's job is the NPC: unknown targets stay as they are.
    LogOnce("unlock target " + entry.name() + " is of no kind it acts on; it is left as it is");
}

void CadeadoClass::SendNpc() {
    // Needs both the NPC and a direction. `UnlockItens` clears `npc` for a book key, which ends
    // the method here.
    if (!npc || !npcDirection) return;
    engine::Log::Info(name());
    // A knight who flew off in an earlier session stays gone when the opening is re-applied.
    if (auto* knight = npc->GetComponent<cavaleiroNPC>(); knight && knight->endPos == 1) return;
    // Activated first, because the routines below act on him.
    npc->SetActive(true);
    npcController* walker = npc->GetComponent<npcController>();
    // A walker with a saved place has already made his way and is not sent again.
    if (walker && walker->posLocal.sqrMagnitude() < kSamePlace) {
        StartRoutine(walker->ActiveNPC(npcDirection));
    } else if (auto* knight = npc->GetComponent<cavaleiroNPC>(); knight && knight->endPos != 1) {
        StartRoutine(knight->ActiveNPC(npcDirection));
    }
}

}  // namespace game

// Settings and run-time state are both registered, under the names of the members. `logged_` is
// not, so problems are reported afresh for each new component. `Init`, `CheckUnlock` and `Load`
// can also be reached by name.
ORVIK_REGISTER_COMPONENT(game::CadeadoClass, "CadeadoClass", s) {
    using T = game::CadeadoClass;
    s.field("perfectObject", &T::perfectObject)
        .field("itemEncaixado", &T::itemEncaixado)
        .field("itemDesencaixado", &T::itemDesencaixado)
        .field("chaveDesbloqueada", &T::chaveDesbloqueada)
        .field("typeAccepted", &T::typeAccepted)
        .field("pesoAccepted", &T::pesoAccepted)
        .field("corAccepted", &T::corAccepted)
        .field("formatoAccepted", &T::formatoAccepted)
        .field("unlock", &T::unlock)
        .field("posObj", &T::posObj)
        .field("spriteOrder", &T::spriteOrder)
        .field("spriteLayerName", &T::spriteLayerName)
        .field("spriteOrderPlacedObj", &T::spriteOrderPlacedObj)
        .field("spriteLayerNamePlacedObj", &T::spriteLayerNamePlacedObj)
        .field("applyFire", &T::applyFire)
        .field("applyWater", &T::applyWater)
        .field("blockAgain", &T::blockAgain)
        .field("blockAcelerometer", &T::blockAcelerometer)
        .field("ignorePlayerCollision", &T::ignorePlayerCollision)
        .field("needFire", &T::needFire)
        .field("needWater", &T::needWater)
        .field("needCut", &T::needCut)
        .field("needPassive", &T::needPassive)
        .field("acceptPlayerPeso", &T::acceptPlayerPeso)
        .field("hidePerfectObject", &T::hidePerfectObject)
        .field("rotateAcelObj", &T::rotateAcelObj)
        .field("repeat", &T::repeat)
        .field("playerOnly", &T::playerOnly)
        .field("needLunessa", &T::needLunessa)
        .field("forNPC", &T::forNPC)
        .field("keepCollision", &T::keepCollision)
        .field("directPlayer", &T::directPlayer)
        .field("canBump", &T::canBump)
        .field("canShakeCamera", &T::canShakeCamera)
        .field("gm", &T::gm)
        .field("npc", &T::npc)
        .field("npcDirection", &T::npcDirection)
        .field("objAtivadoParticle", &T::objAtivadoParticle)
        .field("ease", &T::ease)
        .field("placedObject", &T::placedObject)
        .field("placedObjectName", &T::placedObjectName)
        .field("blockPassage", &T::blockPassage)
        .field("targetPlayer", &T::targetPlayer)
        .field("nightTween", &T::nightTween)
        .field("localPos", &T::localPos)
        .field("worldPos", &T::worldPos)
        .field("eventClick", &T::eventClick)
        .field("anim", &T::anim)
        .field("_type", &T::_type)
        .field("_peso", &T::_peso)
        .field("_cor", &T::_cor)
        .field("_formato", &T::_formato)
        .field("oneTime", &T::oneTime)
        .field("acelerometro", &T::acelerometro)
        .field("activeWhenEnable", &T::activeWhenEnable)
        .field("nameObjText", &T::nameObjText)
        .field("cadeadoClicker", &T::cadeadoClicker)
        .field("focusPoint", &T::focusPoint)
        .field("tips", &T::tips)
        .field("doubleCadeado", &T::doubleCadeado)
        .field("passagemTrigger", &T::passagemTrigger)
        .field("boxCollider2D", &T::boxCollider2D)
        .field("cadeadoActvTips", &T::cadeadoActvTips)
        .field("particle", &T::particle)
        .field("statusResolvido", &T::statusResolvido)
        .field("init", &T::init)
        .field("sendedAnalytics", &T::sendedAnalytics)
        .field("analyticsName", &T::analyticsName)
        .field("refOtherCadeadoClass", &T::refOtherCadeadoClass)
        .method("Init", &T::Init)
        .method("CheckUnlock", &T::CheckUnlock)
        .method("Load", &T::Load);
}
