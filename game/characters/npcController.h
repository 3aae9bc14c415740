#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

class AILerp_Modify;
class CadeadoActvTips;
class GameMaster;
class PlayerAudioScript;
class Tips;

// An NPC walker: stands until a padlock sends it somewhere (ActiveNPC), walks there with
// footsteps, and on arrival either eats in a loop (it arrived on a padlock) or talks through its
// tip balloon. Its follower, destination setter, path requester, trigger collider and audio
// script sit on its own object; its visuals are a child made from "NPC/Sprite_" + its name
// unless `anim` is set. Saves where it stands under its name.
class npcController : public engine::Behaviour {
    ORVIK_COMPONENT("npcController")
  public:
    engine::Ref<engine::Animator> anim;  // the visual child's
    engine::Vector2 lastPos;
    engine::Vector2 delta;
    float angle = 0.0f;
    bool otherAnimation = false;  // it stands on a padlock: eats on arrival
    // The saved local position ((0,0,0): never sent anywhere).
    engine::Vector3 posLocal;
    engine::Ref<Tips> tips;

    // Walks to `target`; padlocks run it on themselves. Waits, frame by frame, until the
    // target can be reached.
    engine::Routine ActiveNPC(engine::Ref<engine::Transform> target);
    // Waits for the follower to reach the end of its path, then stands, eats or talks and saves.
    engine::Routine WaitPathComplete();
    // Starts the eating loop with effect `i` unless one runs.
    void PlayEffectLoop(int i);
    // Restores its saved state after the saved-game loader set posLocal.
    void Load();

    bool walking() const { return canMove; }
    engine::Transform* destination() const { return direction.get(); }
    engine::SceneObject* visual() const { return objChildren.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void Init();
    bool Reachable() const;
    void Save();
    void SetTipsEnabled(bool on);
    void StartFootsteps();
    void Resume();
    void PauseStep();
    engine::Routine LoopEating(int i);

    GameMaster* gm = nullptr;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<AILerp_Modify> lerp_Modify;
    engine::Ref<engine::DestinationSetter> destinationSetter;
    engine::Ref<engine::PathRequester> pathRequester;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<PlayerAudioScript> audioScript;
    engine::Ref<engine::SceneObject> objChildren;
    engine::Ref<engine::Transform> direction;
    engine::Ref<CadeadoActvTips> cadeadoActvTips;
    engine::RoutineHandle playAudioLoop;
    engine::RoutineHandle footsteps;
    bool canMove = false;
    bool playedAudio = false;
    bool init = false;
    bool focusOnce = false;
    float speed = 0.0f;
};

}  // namespace game
