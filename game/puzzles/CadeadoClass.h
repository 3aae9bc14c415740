#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/Text.h"
#include "game/puzzles/InfosItem.h"
#include "game/tween/EaseType.h"

namespace game {

class CadeadoActvTips;
class CadeadoClickerTime;
class ChaveClass;
class DoubleCadeadoTrigger;
class EventClick;
class FocusPoint;
class GameMaster;
class PassagemTrigger;
class Tips;

// A padlock: a place in a world that wants something. A key or an object of certain attributes
// put down on it, a player character pressing it, fire that lights a torch, water that fills a
// bucket, an NPC walker arriving. Its trigger area decides: an accepted object is tweened onto
// `posObj`, remembered and saved under the padlock's name, and the unlocking acts on the
// `unlock` list (items released, padlocks made usable, passages opened, areas faded, objects
// hidden) and sends the padlock's NPC. A refused item flies back to the main character.
// Removable objects (accepted by their attributes) re-lock the padlock when taken out.
//
// Its first child is the blocking object that stands in the way until the padlock is solved.
class CadeadoClass : public engine::Behaviour {
    ORVIK_COMPONENT("CadeadoClass")
  public:
    static constexpr const char* kParticleResource = "Prefebs/ParticleSystemExplode";
    static constexpr const char* kAnalyticsEvent = "Padlock";
    static constexpr const char* kStatusSuffix = "_statusCadeado_";
    static constexpr const char* kPlacedSuffix = "_chaveUsado_";
    static constexpr const char* kAnalyticsSuffix = "_sendedAnalytics_";
    // The interface sound of a refusal.
    static constexpr int kRefusalSound = 8;
    // What the solved padlock's navigation area (with an NPC) marks.
    static constexpr int kNpcNavigationTag = 4;

    // statusResolvido values.
    static constexpr int kEmpty = 0;
    static constexpr int kByAttributes = 1;
    static constexpr int kPerfectObject = 2;
    static constexpr int kByNpc = 3;

    // Scene settings.
    engine::Ref<engine::SceneObject> perfectObject;  // the one object taken, when set
    std::shared_ptr<engine::AudioClip> itemEncaixado;
    std::shared_ptr<engine::AudioClip> itemDesencaixado;
    std::shared_ptr<engine::AudioClip> chaveDesbloqueada;  // per item released
    std::vector<InfosItem::TypeObj> typeAccepted;          // empty: any
    std::vector<InfosItem::Peso> pesoAccepted;
    std::vector<InfosItem::Cor> corAccepted;
    std::vector<InfosItem::Formato> formatoAccepted;
    std::vector<engine::Ref<engine::SceneObject>> unlock;
    engine::Ref<engine::Transform> posObj;  // the padlock itself when unset
    int spriteOrder = 0;                    // 0: unchanged
    std::string spriteLayerName;            // empty: unchanged
    int spriteOrderPlacedObj = 0;           // the placed item's own order, given back
    std::string spriteLayerNamePlacedObj;
    bool applyFire = false;
    bool applyWater = false;
    bool blockAgain = false;
    bool blockAcelerometer = false;
    bool ignorePlayerCollision = false;
    bool needFire = false;
    bool needWater = false;
    bool needCut = false;
    bool needPassive = false;
    bool acceptPlayerPeso = false;
    bool hidePerfectObject = false;
    bool rotateAcelObj = false;
    bool repeat = false;
    bool playerOnly = false;
    bool needLunessa = false;
    bool forNPC = false;
    bool keepCollision = false;
    bool directPlayer = false;
    bool canBump = false;
    bool canShakeCamera = false;
    engine::Ref<GameMaster> gm;
    engine::Ref<engine::SceneObject> npc;
    engine::Ref<engine::Transform> npcDirection;
    std::shared_ptr<engine::Prefab> objAtivadoParticle;
    EaseType ease = EaseType::Linear;
    std::string analyticsName;  // empty: no "Padlock" event for items
    engine::Ref<CadeadoClass> refOtherCadeadoClass;

    // Run time.
    engine::Ref<engine::SceneObject> placedObject;  // an item, a player character or an NPC
    std::string placedObjectName;
    engine::Ref<engine::SceneObject> blockPassage;
    engine::Ref<engine::SceneObject> targetPlayer;
    engine::Ref<engine::SceneObject> nightTween;
    engine::Vector3 localPos;
    engine::Vector3 worldPos;
    engine::Ref<EventClick> eventClick;
    engine::Ref<engine::Animator> anim;
    bool _type = false;
    bool _peso = false;
    bool _cor = false;
    bool _formato = false;
    bool oneTime = true;  // false while an object accepted by its attributes lies here
    bool acelerometro = false;
    bool activeWhenEnable = false;
    engine::Ref<engine::Text> nameObjText;
    engine::Ref<CadeadoClickerTime> cadeadoClicker;
    engine::Ref<FocusPoint> focusPoint;
    engine::Ref<Tips> tips;
    engine::Ref<DoubleCadeadoTrigger> doubleCadeado;
    engine::Ref<PassagemTrigger> passagemTrigger;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<CadeadoActvTips> cadeadoActvTips;
    engine::Ref<engine::SceneObject> particle;
    int statusResolvido = kEmpty;
    bool init = false;
    bool sendedAnalytics = false;

    bool hasPlacedObject() const { return static_cast<bool>(placedObject); }
    bool hasNightTween() const { return static_cast<bool>(nightTween); }
    engine::SceneObject* returnNightTween() const { return nightTween.get(); }
    bool GetBlockPassage() const { return blockPassage && blockPassage->activeSelf(); }
    // Loading: takes `obj` only when its name is the saved one.
    void SetObject(engine::SceneObject* obj);
    void SetBlockPassage(bool shown);

    void Init();
    // The unlocking: focus, group check, then CheckUnlock. Runs on the padlock.
    engine::Routine UnlockItens();
    // Acts on every target of `unlock`, in order, and sends the NPC.
    void CheckUnlock();
    void Bump(bool grow);
    void BumpObject(bool grow);
    void Save(int status);
    // Restores the placement after the saved-game loader set statusResolvido and the object.
    void Load();

    // The special conditions (fire, water, cutting, passive). Empties a full container.
    bool NeedCondition(ChaveClass& item);
    // The attribute lists; a fire, water or cutting padlock that needs no passive item keeps
    // the flags of the last test.
    bool CheckObj(ChaveClass& item);

    // Whether an item put down here would be taken, changing neither (the solver asks this).
    bool WouldAccept(const engine::SceneObject& obj, const ChaveClass& item) const;
    // The character presses it with his weight.
    bool PressedByPlayer() const { return PlayerPresses(); }

    engine::Routine WaitShieldActivate(engine::Ref<engine::SceneObject> shield);

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    // Which special condition an item meets, and whether the lists must agree too.
    enum class Condition { None, Water, Fire, FireAndLists, Cut, PassiveAndLists };
    Condition ConditionOf(const ChaveClass& item) const;
    // A fire, water or cutting padlock that needs no passive item never compares the lists.
    bool ListsApply() const;
    bool MatchesLists(const ChaveClass& item) const;
    void PrepareTargets();
    void ScanUnlockCompanions();
    void AcceptItem(ChaveClass& item);
    void RefuseItem(ChaveClass& item);
    void PlayerEnter(engine::SceneObject& character);
    void PlayerExit(engine::SceneObject& character);
    void ItemTakenOut(engine::SceneObject& obj);
    void TweenIntoPlace(engine::SceneObject& item, engine::Vector3 to, bool rotate, bool perfect);
    void PlacingFinished(bool perfect);
    engine::Routine FinishPlacingLater();
    void UnlockAtOnce();
    void StartUnlocking();
    void LockIn(ChaveClass& item);
    // Whether an item accepted for its attributes stays here. Fire, water and cutting padlocks
    // hand it back, and the fire and water sources leave it to be taken: a saved game must not
    // pull it back from wherever the player put it since.
    bool KeepsItsItem() const;
    void HandBack(engine::SceneObject& item);
    void ApplySpriteOrder(engine::SceneObject& item);
    void RestoreSpriteOrder(engine::SceneObject& item);
    void OpeningCue();
    void ClosingCue();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    void SendAnalytics();
    void ShowParticle();
    void MarkNpcArea();
    bool PlayerPresses() const;
    bool HasShield() const;
    int SavedPassage() const;
    void RescanGraph();
    // The targets of one unlock entry, each kind in its own step.
    void UnlockItem(engine::SceneObject& entry, ChaveClass& item);
    void UnlockPassage(engine::SceneObject& entry, PassagemTrigger& passage);
    bool UnlockMask(engine::SceneObject& entry);
    bool UnlockBlockedArea(engine::SceneObject& entry);
    PassagemTrigger* PassageOf(engine::SceneObject& entry) const;
    void EnablePassage();
    void UnlockOther(engine::SceneObject& entry);
    void SendNpc();
    void LogOnce(const std::string& problem);

    std::vector<std::string> logged_;
};

}  // namespace game
