/*
 * Loads a character's picture as a child of her object and plays a timed departure with it. Awake
 * starts SetAnim, which fills objChildren, anim and sprite; Active later starts ActiveScene, which
 * drives that animator, destroys the child and hands movement back. Both routines test their
 * references before use, so a picture that fails to load costs the visuals but not the release of
 * movement.
 */
#include "game/guidance/AILunessaTutorial.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/shake/CameraShaker.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"

ORVIK_REGISTER_COMPONENT(game::AILunessaTutorial, "AILunessaTutorial", s) {
    s.field("angle", &game::AILunessaTutorial::angle)
        .method("Active", &game::AILunessaTutorial::Active);
}

namespace game {

namespace {

constexpr float kLunessaShakeMagnitude = 2.0f;
constexpr float kLunessaShakeRoughness = 8.0f;
constexpr float kLunessaShakeFadeSeconds = 0.5f;
constexpr float kLunessaTurnSeconds = 2.0f;
constexpr float kLunessaLeaveSeconds = 2.0f;

}  // namespace

void AILunessaTutorial::Awake() {
    gm = GameMaster::Instance();
    StartRoutine(SetAnim());
}

engine::Routine AILunessaTutorial::SetAnim() {
    // The object's own name picks the prefab, so renaming the object changes what is loaded.
    const std::string path = kSpritePrefix + name();
    std::string error;
    auto prefab = engine::Engine::current().resources().Load<engine::Prefab>(path, error);
    if (prefab) {
        objChildren = engine::Instantiate(prefab, &transform());
    } else {
        engine::Log::Error("AILunessaTutorial " + gameObject().path() + ": " + error);
    }
    if (objChildren) anim = objChildren->GetComponentInChildren<engine::Animator>(true);
    sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    // Hidden until the child's animator has had a frame to pose it.
    if (sprite) sprite->SetEnabled(false);
    co_await engine::Wait::NextFrame();
    if (sprite) sprite->SetEnabled(true);
}

void AILunessaTutorial::Active() { StartRoutine(ActiveScene()); }

// With both waits at 2 seconds, the trigger fires 2 seconds after the shake starts and movement
// returns after about 4.
engine::Routine AILunessaTutorial::ActiveScene() {
    // Asked for again in case Awake found no GameMaster; without one the shake and the release are
    // skipped.
    if (!gm) gm = GameMaster::Instance();
    // 1. Facing down.
    angle = kFacingDown;
    if (anim) anim->SetFloat("direction", kFacingDown);
    // 2.
    if (gm && gm->cameraShake)
        gm->cameraShake->ShakeOnce(kLunessaShakeMagnitude, kLunessaShakeRoughness,
                                   kLunessaShakeFadeSeconds, kLunessaShakeFadeSeconds);
    // 3-5.
    co_await engine::Wait::Seconds(kLunessaTurnSeconds);
    if (anim) anim->SetTrigger("saindoLivro");
    co_await engine::Wait::Seconds(kLunessaLeaveSeconds);
    // 6.
    if (objChildren) {
        scene().Destroy(objChildren.get());
        objChildren.reset();
    }
    if (gm && gm->events) gm->events->CanMovePlayer(true);
}

}  // namespace game
