#include "game/ui/UIController.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::UIController, "UIController", s) {
    s.field("scrollLanguage", &game::UIController::scrollLanguage)
        .field("sfxAudios", &game::UIController::sfxAudios)
        .field("sfxSourceUI", &game::UIController::sfxSourceUI);
}

namespace game {

void UIController::PlayEffect(int i) {
    if (i < 0 || i >= static_cast<int>(sfxAudios.size()) || !sfxAudios[static_cast<size_t>(i)])
        return;
    if (sfxSourceUI) sfxSourceUI->PlayOneShot(sfxAudios[static_cast<size_t>(i)]);
}

}  // namespace game
