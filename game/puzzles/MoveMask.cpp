/*
 * Raises an object frame by frame until a tagged object with an InputAccelerometer enters its
 * trigger. If that object has no ChaveClass, the mask completes and saves 1 under its name, from
 * which Load rebuilds the finished state. Otherwise the rise only pauses: Resume waits on
 * GameMaster's frame event until the matching padlock holds the object, then starts the rise
 * again. The flag actv is shared by both routines: ChangeMaskScale runs while it is true and
 * FadeSound while it is false. The height lives in pos, which Init must read from the transform
 * before anything rises.
 */
#include "game/puzzles/MoveMask.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/guidance/TutorialAcelerometer.h"
#include "game/movement/BoundCamera.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/InputAccelerometer.h"

namespace game {

using engine::Wait::EndOfFrame;

namespace {

// A completed mask stands at least this high.
constexpr float kCompleteHeight = 0.5f;
// The raise at load goes in steps of one frame; a load before the first frame has no frame
// time yet.
constexpr float kLoadStep = 1.0f / 60.0f;

// Without a GameMaster or a sound controller the sound counts as on, so the volume can still rise.
bool SoundEffectsOn() {
    GameMaster* gm = GameMaster::Instance();
    return !gm || !gm->soundController || gm->soundController->returnSFXState();
}

}  // namespace

void MoveMask::Init() {
    thisTransform = &transform();
    const engine::Vector3 local = transform().localPosition();
    pos = {local.x, local.y};
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    init = true;
    Load();
}

void MoveMask::Start() { Init(); }

// Repeats the lasting part of Complete from the saved 1, without another save, path scan or
// completion sound.
void MoveMask::Load() {
    if (AppPrefs::GetInt(name()) != 1) return;
    if (audioSource) audioSource->SetEnabled(false);
    for (const auto& o : acelObjs) {
        if (o) o->SetActive(false);
    }
    actv = true;
    // A step of zero would keep the loop below from ending. From a height of 0, steps of 1/60
    // reach 0.5 after about 30 turns; a mask already higher keeps its height.
    const float step = engine::Time::deltaTime() > 0.0f ? engine::Time::deltaTime() : kLoadStep;
    while (pos.y < kCompleteHeight) {
        speed = 1.0f;
        pos.y += step;
    }
    WritePosition();
    // What completing did, so that nothing keeps rising or waiting when the world shows again.
    for (const auto& o : desactvObj) {
        if (o) o->SetActive(false);
    }
    for (const auto& c : actvColliders) {
        if (c) c->SetEnabled(true);
    }
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    SetEnabled(false);
}

void MoveMask::OnEnable() {
    if (actv) StartRoutine(ChangeMaskScale());
}

void MoveMask::WritePosition() { transform().setLocalPosition({pos.x, pos.y, 0.0f}); }

engine::Routine MoveMask::ChangeMaskScale() {
    // The rise can be started before Start has run, and pos would then not yet hold the
    // transform's position.
    if (!init) Init();
    if (auto* s = gameObject().GetComponent<engine::SpriteRenderer>()) s->SetEnabled(true);
    if (auto* m = gameObject().GetComponent<engine::SpriteMask>()) m->SetEnabled(true);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    for (std::size_t i = 0; i < actveCadeado.size(); ++i) {
        CadeadoClass* c = actveCadeado[i].get();
        if (!c || c->hasPlacedObject()) continue;
        c->SetEnabled(true);
        // The collider list runs parallel to the padlock list by index and may be shorter.
        if (i < actveCadeadoCol.size() && actveCadeadoCol[i]) actveCadeadoCol[i]->SetEnabled(true);
    }
    // A source that still plays is not restarted, so a rise resumed during the fade goes on from
    // the current volume.
    if (audioSource && audioSource->enabled() && !audioSource->isPlaying()) audioSource->Play();
    while (actv) {
        if (audioSource && audioSource->volume < 1.0f && SoundEffectsOn()) {
            audioSource->volume = std::min(1.0f, audioSource->volume + engine::Time::deltaTime());
        }
        co_await EndOfFrame();
        // actv may have been cleared during the wait; without this second test the mask would move
        // one step more.
        if (!actv) break;
        pos.y += speed * engine::Time::deltaTime();
        WritePosition();
    }
}

// Takes 1 off the volume per second, so 0.5 is silent after half a second. A rise that sets actv
// meanwhile ends the fade and leaves the source playing.
engine::Routine MoveMask::FadeSound() {
    if (actv || !audioSource) co_return;
    while (audioSource && !actv) {
        audioSource->volume = std::max(0.0f, audioSource->volume - engine::Time::deltaTime());
        if (audioSource->volume <= 0.0f) {
            audioSource->Stop();
            co_return;
        }
        co_await EndOfFrame();
    }
}

void MoveMask::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject& obj = other.gameObject();
    if (!obj.CompareTag("dynamic") || !obj.GetComponent<InputAccelerometer>()) return;
    engine::Log::Info(obj.name());
    // The rise has to end before FadeSound starts, as both write the volume.
    StopAllRoutines();
    actv = false;
    if (!obj.GetComponent<ChaveClass>()) {
        Complete();
        return;
    }
    objColidido = &obj;
    if (!tutorial) {
        tutorial = true;
        if (tutorialAcelerometer) tutorialAcelerometer->ActvPensamento();
    }
    StartRoutine(FadeSound());
    // Only a padlock whose perfectObject is this very object can restart the rise; of several
    // matches the last is waited for.
    for (const auto& c : actveCadeado) {
        if (!c || c->perfectObject.get() != &obj) continue;
        cadeadoClassWaiting = c;
        // Keeps a single subscription when the mask is touched again while it waits.
        if (!waiting_) {
            if (GameMaster* gm = GameMaster::Instance()) {
                gm->Resume.Add(*this, &MoveMask::Resume);
                waiting_ = true;
            }
        }
    }
}

void MoveMask::Resume() {
    if (!cadeadoClassWaiting || !cadeadoClassWaiting->hasPlacedObject()) return;
    objColidido.reset();
    // Set before the routine starts, because its loop ends at once on a false actv.
    actv = true;
    cadeadoClassWaiting.reset();
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Remove(*this, &MoveMask::Resume);
    waiting_ = false;
    StartRoutine(ChangeMaskScale());
}

// Expects actv to be false already; FadeSound would otherwise return at once.
void MoveMask::Complete() {
    for (const auto& o : desactvObj) {
        if (o) o->SetActive(false);
    }
    for (const auto& c : actvColliders) {
        if (c) c->SetEnabled(true);
    }
    SetEnabled(false);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    objColidido.reset();
    GameMaster* gm = GameMaster::Instance();
    if (gm && gm->boundCamera) gm->boundCamera->focusing = false;
    // Scanned after the objects and colliders above have changed, so that the paths match the new
    // layout.
    scene().system<engine::PathfindingService>().Scan();
    AppPrefs::SetInt(name(), 1);
    if (gm) {
        if (gm->mainCanvasGraphicRaycast) gm->mainCanvasGraphicRaycast->SetEnabled(true);
        if (gm->overlapCanvasGraphicRaycast) gm->overlapCanvasGraphicRaycast->SetEnabled(true);
    }
    StartRoutine(FadeSound());
    if (audioComplete && gm && gm->soundController) gm->soundController->PlayAudio(audioComplete);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::MoveMask, "MoveMask", s) {
    using T = game::MoveMask;
    // pos and init are not registered, since Init fills them from the transform.
    s.field("speed", &T::speed)
        .field("actv", &T::actv)
        .field("acelObjs", &T::acelObjs)
        .field("desactvObj", &T::desactvObj)
        .field("actvColliders", &T::actvColliders)
        .field("actveCadeado", &T::actveCadeado)
        .field("actveCadeadoCol", &T::actveCadeadoCol)
        .field("tutorialAcelerometer", &T::tutorialAcelerometer)
        .field("audioComplete", &T::audioComplete)
        .field("tutorial", &T::tutorial)
        .field("objColidido", &T::objColidido);
}
