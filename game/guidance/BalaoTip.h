#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/EaseType.h"

namespace game {

class GameMaster;

// The thought balloon above a character (or an object): enabling it shows `img` with a fade-in,
// keeps it up for `limitTime` and fades it out. A balloon speaking for the active character
// (`forPlayer`) first waits for the character to stand idle, plays the puzzled pose and keeps
// movement blocked while it is up. Disabling it hides it at once.
class BalaoTip : public engine::Behaviour {
    ORVIK_COMPONENT("BalaoTip")
  public:
    static constexpr float kFadeInSeconds = 0.35f;
    static constexpr float kFadeOutSeconds = 0.5f;

    // Scene settings.
    EaseType ease = EaseType::Linear;
    float limitTime = 2.0f;
    engine::Ref<engine::SpriteRenderer> childSprite;  // the picture inside the balloon
    // Public, set by whoever shows the balloon.
    std::shared_ptr<engine::Sprite> img;  // may change while the balloon is up
    bool forPlayer = false;
    bool dontActiveAnim = false;  // this showing skips the pose and the movement block

    // Run time.
    float timeCount = 0.0f;
    bool activeTween = false;  // the fade-out has begun
    bool activeTime = false;   // the fade-in has ended and the time runs
    engine::Ref<engine::Animator> playerAnim;
    engine::Ref<GameMaster> gm;
    std::vector<engine::Ref<engine::SceneObject>> nightTween;

    // The fade-out starts in the next step.
    void Finish() { timeCount = limitTime; }
    // The per-frame step, on the game master's Resume list while the balloon is up.
    void Resume();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Fade(engine::Color to);
    void FindChildSprite();
    // The character this balloon hangs under, if any.
    engine::SceneObject* OwnerCharacter() const;
};

}  // namespace game
