#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/EaseType.h"

namespace game {

// An area covered by sprites (bushes, fog, rubble) that fade away when the player steps in.
// With `repeat` they come back when he leaves; without it the area is cleared for good and
// saved under its name. A padlock can fade it a bit to show that it can be walked through.
class BlockAreaTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("BlockAreaTrigger")
  public:
    // Scene settings.
    std::shared_ptr<engine::AudioClip> fadeAudio;
    EaseType ease = EaseType::Linear;
    bool repeat = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> sr;
    float timer = 2.0f;  // fade time

    // State.
    bool stepIn = false;
    std::vector<engine::Ref<engine::SceneObject>> nghtTween;
    int statusBlock = 0;  // 1 = cleared for good

    void Load();
    void FadeABit();
    void Save();

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void DestroyTweens();
    void SpriteFaded(engine::SpriteRenderer* sprite);
    void ApplyObjects();
};

}  // namespace game
