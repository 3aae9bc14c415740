#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

class BalaoTip;
class CadeadoClass;
class GameMaster;

// A timed clicker on a padlock: once the padlock holds its object, a tap from close by opens
// the padlock's passage for `timerMax` seconds, shown filling up on a clock; when the time is
// up the unlocking runs again and the re-locking passage closes.
class CadeadoClickerTime : public engine::Behaviour {
    ORVIK_COMPONENT("CadeadoClickerTime")
  public:
    // How close the active character must stand for a tap to count.
    static constexpr float kReach = 2.0f;

    // Scene settings.
    std::shared_ptr<engine::AudioClip> audioAbrindo;
    std::shared_ptr<engine::AudioClip> audioFechando;
    // Seconds the padlock's passage stays open; 0 or less: no limit. The padlock copies it into
    // the passage when it unlocks.
    int timerMax = 0;
    engine::Ref<engine::SceneObject> timerClock;
    engine::Ref<engine::Image> imgClock;

    // Run time.
    float timer = 0.0f;
    bool actv = false;
    float distance = 0.0f;
    engine::Ref<engine::SceneObject> character;
    engine::Ref<CadeadoClass> cadeadoClass;
    engine::Ref<BalaoTip> tip;
    engine::Ref<GameMaster> gm;

    // A tap on the padlock (from the tap detection).
    void ClickedCadeadoTimer();
    // The per-frame step.
    void Resume();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Register();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    void ShowClock(bool shown);
    bool registered_ = false;
};

}  // namespace game
