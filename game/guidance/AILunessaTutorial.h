#pragma once

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class GameMaster;

// The companion's short appearance in the last tutorial room: she stands there, the room
// shakes, she turns to face the child and leaves through the book; then the child gets control
// back. Her picture is a sprite child loaded from "Boss/Sprite_" + her object's name.
class AILunessaTutorial : public engine::Behaviour {
    ORVIK_COMPONENT("AILunessaTutorial")
  public:
    static constexpr const char* kSpritePrefix = "Boss/Sprite_";
    static constexpr float kFacingDown = 270.0f;

    float angle = 0.0f;  // her facing value
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> objChildren;  // the loaded sprite child
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<GameMaster> gm;

    // Starts the scene as a routine of her own.
    void Active();
    // The scene itself; the caller has locked movement, the scene's end gives it back.
    engine::Routine ActiveScene();

    void Awake() override;

  private:
    engine::Routine SetAnim();
};

}  // namespace game
