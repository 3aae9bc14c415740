/*
 * Turns an animation's closing event into a hidden object, a closed panel and a resumed game,
 * passing over the interface controller or the game master if either is absent.
 */
#include "game/ui/EndOfAnimation.h"

#include "engine/serialize/ComponentRegistry.h"
#include "game/core/GameMaster.h"
#include "game/ui/UIController.h"

ORVIK_REGISTER_COMPONENT(game::EndOfAnimation, "EndOfAnimation", s) {
    s.method("OnAnimationFinished", &game::EndOfAnimation::OnAnimationFinished);
}

namespace game {

void EndOfAnimation::OnAnimationFinished() {
    gameObject().SetActive(false);
    if (UIController* ui = UIController::instance.get()) ui->DesactvPainel();
    if (GameMaster* gm = GameMaster::Instance()) gm->resume();
}

}  // namespace game
