#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "game/guidance/BalaoTip.h"

namespace game {

class BalaoTip;
class GameMaster;

// The hint of a padlock. After the player has tapped the same padlock `limitClick` times in a
// row, the main character's balloon shows the hint picture (or, with `imgsDicasAnim`, a short
// animation of pictures). While the second character is active, her balloon says instead that
// only the main character can do this.
class Tips : public engine::Behaviour {
    ORVIK_COMPONENT("Tips")
  public:
    static constexpr float kAnimStepSeconds = 0.2f;

    // Scene settings.
    engine::Ref<BalaoTip> balao;         // the main character's balloon (found when empty)
    engine::Ref<BalaoTip> balaoLunessa;  // the second character's
    std::shared_ptr<engine::Sprite> imagemDica;
    std::vector<std::shared_ptr<engine::Sprite>> imgsDicasAnim;
    int limitClick = 3;
    bool actvDica = true;  // the hint is available at all

    // Run time.
    engine::Ref<GameMaster> gameMaster;
    int clicks = 0;
    bool forPlayer = false;
    float time = 0.0f;
    int imgChange = 1;

    // The hint's balloon is up (NPCs talk while it is).
    bool BalloonShown() const {
        return (balao && balao->enabled()) || (balaoLunessa && balaoLunessa->enabled());
    }
    // A tap on the padlock (from the tap detection).
    void TipsClicked();
    // The hint animation's per-frame step.
    void Resume();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
