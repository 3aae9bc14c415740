#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/tween/EaseType.h"

namespace game {

class BlockAreaTrigger;
class CadeadoClickerTime;
class ChaveClass;
class GameMaster;

// A passage with a movable block (a door, a gate, a bridge). A padlock's unlocking opens it
// (MoveBlock) and, for re-locking or timed padlocks, closes it (ResetPos). Walking through it
// while open fixes it open for good. Saved under the object's name: 1 open, 0 closed again.
class PassagemTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("PassagemTrigger")
  public:
    static constexpr const char* kAnalyticsSentSuffix = "_pelvarn";

    // Scene settings.
    engine::Ref<GameMaster> gm;
    std::shared_ptr<engine::AudioClip> audioAbrindo;
    std::shared_ptr<engine::AudioClip> audioFechando;
    EaseType ease = EaseType::Linear;
    float timer = 0.0f;           // delay of an instant close; a normal close lasts timer + 0.5 s
    bool timeToPass = false;      // closes again right after opening
    bool closeInstantly = false;  // closing waits `timer` seconds, then closes
    std::vector<engine::Ref<engine::SceneObject>> disableAfterColision;  // not read
    engine::Ref<engine::SceneObject> blockPassage;
    engine::Ref<engine::Transform> moveBlockTo;  // without it the block does not move
    engine::Ref<CadeadoClickerTime> cadeadoClicker;
    engine::Ref<engine::SceneObject> timerClock;
    bool trap = false;  // a normal close does not save the passage as closed
    engine::Ref<BlockAreaTrigger> areaTrigger;
    engine::Ref<ChaveClass> chaveClassUnlock;
    bool dontLoad = false;

    // State.
    bool actvated = false;  // opened and staying open until closed
    bool collided = false;  // the player is passing: closing is refused
    engine::Vector3 blockIniPos;
    engine::Ref<engine::SceneObject> nightTween;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;  // the block's
    engine::Ref<engine::Animator> anim;                // "abre" / "fecha"
    engine::RoutineHandle waitCoroutine;               // the pending instant close
    bool init = false;
    bool close = true;  // shown closed
    bool analyticsSent = false;
    std::string analyticsName;

    void Init();
    void Load();
    void MoveBlock();
    void ResetPos();
    // Seconds `timer`, then the instant close.
    engine::Routine WaitToClose();

    // The analytics group of the three passages that report their first passing ("" for others).
    static std::string AnalyticsNameFor(const std::string& passageName);

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

  private:
    void Pass(engine::Collider2D& other);
    void Save(int value);
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    void SetBlockColliders(bool enabled, bool withChildren);
    void SetOwnTriggerCollider(bool enabled);
    void HideClicker();
    void DestroyTween();
    void TweenBlock(engine::Vector3 to, float duration, const std::function<void()>& onStart,
                    const std::function<void()>& onFinish);
    engine::Vector3 OpenPosition() const;
};

}  // namespace game
