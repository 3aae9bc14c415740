/*
 * Opens and closes a passage by animator triggers and a tween on its block, and keeps the result
 * in AppPrefs under the object's name. Opening starts in MoveBlock, and closing in ResetPos, which
 * either tweens the block back or leaves the work to the delayed WaitToClose. A player's contact
 * goes through Pass, which cancels any pending close, saves the passage as open and finally
 * disables the component. The block has one tween slot, so a running tween is destroyed before the
 * next one starts.
 */
#include "game/puzzles/PassagemTrigger.h"

#include "engine/analytics/Analytics.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClickerTime.h"
#include "game/puzzles/ChaveClass.h"
#include "game/tween/NightTween.h"

namespace game {

namespace {

// The wake-up distance a linked dormant item gets once the passage is open.
constexpr float kWakeDistanceLoaded = 1000.0f;
constexpr float kWakeDistancePassed = 100.0f;
constexpr float kMoveSeconds = 1.0f;
constexpr float kNormalCloseExtra = 0.5f;

struct AnalyticsRow {
    const char* passage;
    const char* group;
};
constexpr AnalyticsRow kAnalytics[] = {
    {"Passagem_alavanca", "Pad_Med_ActiveLever"},
    {"Passagem_peso_2", "Pad_Med_ButtonKitchen"},
    {"Passagem_cachimbo", "Pad_Det_ButtonSmokingPipe"},
};

// Resetting the reference lets the slot take a new tween at once; an empty slot is left alone.
void DestroyTweenObject(engine::Ref<engine::SceneObject>& t) {
    if (!t) return;
    t->SetActive(false);  // no further steps before the deferred destroy
    engine::Destroy(t.get());
    t.reset();
}

}  // namespace

// A name outside the table gives an empty string, which Pass takes as nothing to report.
std::string PassagemTrigger::AnalyticsNameFor(const std::string& passageName) {
    for (const AnalyticsRow& row : kAnalytics) {
        if (passageName == row.passage) return row.group;
    }
    return {};
}

void PassagemTrigger::Init() {
    if (init) return;
    init = true;
    if (!gm) gm = GameMaster::Instance();
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    // The closed place must be read before Load or a tween moves the block. The init guard keeps
    // later calls from recording an open position as the closed one.
    if (blockPassage) {
        blockIniPos = blockPassage->transform().localPosition();
        if (!boxCollider2D) boxCollider2D = blockPassage->GetComponent<engine::BoxCollider2D>();
    }
}

void PassagemTrigger::Awake() {
    Init();
    if (!dontLoad) Load();
}

void PassagemTrigger::OnEnable() {
    if (!dontLoad) Load();
}

void PassagemTrigger::Load() {
    Init();
    // Read whatever the passage's state: a passage closed again must not report twice.
    if (AppPrefs::GetInt(name() + kAnalyticsSentSuffix) == 1) analyticsSent = true;
    // Both a missing key and a saved 0 stop here, leaving the passage as the scene has it.
    if (AppPrefs::GetInt(name()) != 1) return;
    HideClicker();
    if (anim) anim->SetTrigger("abre");
    close = false;
    // The open animation alone leaves a block that is moved rather than animated in its closed
    // place; show it where opening would have put it.
    if (blockPassage && moveBlockTo) blockPassage->transform().setLocalPosition(OpenPosition());
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    SetOwnTriggerCollider(false);
    if (chaveClassUnlock) chaveClassUnlock->minDistPlayer = kWakeDistanceLoaded;
}

void PassagemTrigger::MoveBlock() {
    // 1.
    Init();
    // For a passage saved as open, Load switches the own trigger off, so step 4 has to come after
    // it to switch it on again.
    if (!dontLoad) Load();
    // 2.
    if (anim) anim->SetTrigger("abre");
    close = false;
    PlayClip(audioAbrindo);
    // 3. A timed passage is open only for a while: nothing to restore.
    if (!cadeadoClicker) Save(1);
    // 4.
    SetOwnTriggerCollider(true);
    // 5.
    DestroyTween();
    // With a target the block takes one second to arrive; without one the duration is 0 and the
    // tween only carries the two callbacks.
    TweenBlock(
        OpenPosition(), moveBlockTo ? kMoveSeconds : 0.0f,
        [this] {
            if (!timeToPass) actvated = true;
        },
        [this] {
            // The colliders go off before ResetPos because a normal close switches them on again;
            // the other order would leave a closed passage walkable.
            SetBlockColliders(false, true);
            if (timeToPass) ResetPos();
        });
}

void PassagemTrigger::ResetPos() {
    // 1.
    Init();
    // While a player's pass is being finished, the close is dropped, not postponed.
    if (collided) return;
    // 2.
    actvated = false;
    // 3.
    if (closeInstantly) {
        // A repeated call restarts the delay, so two closes never wait side by side.
        StopRoutine(waitCoroutine);
        waitCoroutine = StartRoutine(WaitToClose());
        return;
    }
    // 4.
    if (anim) anim->SetTrigger("fecha");
    PlayClip(audioFechando);
    close = true;
    // A trap keeps whatever value was saved before, so one saved as open loads open again.
    if (!trap) Save(0);
    // The block becomes solid when the closing starts, not when it ends. With a timer of 2 the
    // movement lasts 2.5 seconds, and the colliders are on throughout.
    SetBlockColliders(true, true);
    DestroyTween();
    TweenBlock(moveBlockTo ? blockIniPos : OpenPosition(), timer + kNormalCloseExtra, {}, {});
}

engine::Routine PassagemTrigger::WaitToClose() {
    // With a timer of 2, the passage stays open for two seconds; a block with a target then needs
    // one more second to get back.
    co_await engine::Wait::Seconds(timer);
    if (anim) anim->SetTrigger("fecha");
    PlayClip(audioFechando);
    close = true;
    Save(0);
    SetBlockColliders(true, false);
    if (moveBlockTo) {
        DestroyTween();
        TweenBlock(blockIniPos, kMoveSeconds, {}, {});
    }
}

void PassagemTrigger::OnTriggerEnter2D(engine::Collider2D& other) { Pass(other); }

void PassagemTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    // Standing in the doorway when it opens counts, but only until the passage has a state.
    if (AppPrefs::HasKey(name())) return;
    Pass(other);
}

void PassagemTrigger::Pass(engine::Collider2D& other) {
    if (!enabled() || !other.gameObject().CompareTag("Player")) return;
    Init();
    engine::Log::Info(other.gameObject().name());
    // 1.
    collided = true;
    // A close still waiting or moving would otherwise shut the block again after the player has
    // passed.
    StopRoutine(waitCoroutine);
    StopAllRoutines();
    DestroyTween();
    // 2.
    if (close && anim) {
        anim->SetTrigger("abre");
        PlayClip(audioAbrindo);
    }
    close = false;
    // 3.
    TweenBlock(OpenPosition(), 0.0f, {}, [this] {
        SetBlockColliders(false, false);
        SetOwnTriggerCollider(false);
        SetEnabled(false);
        collided = false;
    });
    // 4.
    HideClicker();
    if (areaTrigger) areaTrigger->FadeABit();
    if (chaveClassUnlock) chaveClassUnlock->minDistPlayer = kWakeDistancePassed;
    // 5.
    if (!analyticsSent) {
        analyticsName = AnalyticsNameFor(name());
        if (!analyticsName.empty()) {
            engine::Analytics::events().LogEvent(
                "Padlock", engine::AnalyticsService::kParameterGroupId, analyticsName);
        }
        // Set even when no group was found, so the lookup is not repeated on later passes.
        analyticsSent = true;
        AppPrefs::SetInt(name() + kAnalyticsSentSuffix, 1);
    }
    // 6.
    Save(1);
}

// A saved 0 is not the same as no key: Load treats them alike, but OnTriggerStay2D ignores
// contacts as soon as either value exists.
void PassagemTrigger::Save(int value) { AppPrefs::SetInt(name(), value); }

void PassagemTrigger::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (!gm) gm = GameMaster::Instance();
    if (gm && gm->soundController) gm->soundController->PlayAudio(clip);
}

void PassagemTrigger::SetBlockColliders(bool enabled, bool withChildren) {
    if (boxCollider2D) boxCollider2D->SetEnabled(enabled);
    if (!withChildren || !blockPassage) return;
    for (engine::Transform* child : blockPassage->transform().children()) {
        for (auto* c : child->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
            c->SetEnabled(enabled);
        }
    }
}

// A solid collider on the passage object is left as it is.
void PassagemTrigger::SetOwnTriggerCollider(bool enabled) {
    auto* own = gameObject().GetComponent<engine::Collider2D>();
    if (own && own->isTrigger) own->SetEnabled(enabled);
}

void PassagemTrigger::HideClicker() {
    if (cadeadoClicker) cadeadoClicker->SetEnabled(false);
    if (timerClock) timerClock->SetActive(false);
}

void PassagemTrigger::DestroyTween() { DestroyTweenObject(nightTween); }

// Without a target this is the block's current place, so a tween to it moves nothing.
engine::Vector3 PassagemTrigger::OpenPosition() const {
    if (moveBlockTo) return moveBlockTo->localPosition();
    return blockPassage ? blockPassage->transform().localPosition() : engine::Vector3{};
}

// The new tween overwrites the slot without destroying the old one, so callers must call
// DestroyTween first.
void PassagemTrigger::TweenBlock(engine::Vector3 to, float duration,
                                 const std::function<void()>& onStart,
                                 const std::function<void()>& onFinish) {
    if (!blockPassage) {
        // Nothing moves; what the tween would have done at its ends still happens.
        if (onStart) onStart();
        if (onFinish) onFinish();
        return;
    }
    NightTweenParams p = NightTweenParams::New();
    p.Property(NTPropType::transformLocalPosition, to).Ease(ease);
    // The callback is captured by copy because the parameter is a reference that may be gone when
    // the tween starts.
    if (onStart) p.OnStart([onStart](const TweenArguments*) { onStart(); });
    if (onFinish) p.OnFinish(onFinish);
    nightTween = NightTween::Create(blockPassage.get(), duration, p);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::PassagemTrigger, "PassagemTrigger", s) {
    using T = game::PassagemTrigger;
    // The tween, the wait handle, the animator and the block's collider are not registered; Init
    // looks up the last two.
    s.field("gm", &T::gm)
        .field("audioAbrindo", &T::audioAbrindo)
        .field("audioFechando", &T::audioFechando)
        .field("ease", &T::ease)
        .field("timer", &T::timer)
        .field("actvated", &T::actvated)
        .field("timeToPass", &T::timeToPass)
        .field("closeInstantly", &T::closeInstantly)
        .field("collided", &T::collided)
        .field("disableAfterColision", &T::disableAfterColision)
        .field("blockPassage", &T::blockPassage)
        .field("moveBlockTo", &T::moveBlockTo)
        .field("cadeadoClicker", &T::cadeadoClicker)
        .field("timerClock", &T::timerClock)
        .field("trap", &T::trap)
        .field("areaTrigger", &T::areaTrigger)
        .field("chaveClassUnlock", &T::chaveClassUnlock)
        .field("blockIniPos", &T::blockIniPos)
        .field("init", &T::init)
        .field("close", &T::close)
        .field("analyticsSent", &T::analyticsSent)
        .field("dontLoad", &T::dontLoad)
        .field("analyticsName", &T::analyticsName)
        .method("MoveBlock", &T::MoveBlock)
        .method("ResetPos", &T::ResetPos)
        .method("Load", &T::Load);
}
