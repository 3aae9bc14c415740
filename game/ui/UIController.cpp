#include "game/ui/UIController.h"

#include "engine/app/Log.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/RefCodec.h"
#include "game/ui/MenuSlider.h"

ORVIK_REGISTER_COMPONENT(game::UIController, "UIController", s) {
    s.field("scrollLanguage", &game::UIController::scrollLanguage)
        .field("sfxAudios", &game::UIController::sfxAudios)
        .field("sfxSourceUI", &game::UIController::sfxSourceUI)
        .field("btHub", &game::UIController::btHub)
        .field("livroNovo", &game::UIController::livroNovo)
        .field("livroHubDesbloquear", &game::UIController::livroHubDesbloquear)
        .field("menuSlider", &game::UIController::menuSlider)
        .field("pnWorldLivros", &game::UIController::pnWorldLivros)
        .field("newUnlocked", &game::UIController::newUnlocked);
}

namespace game {

void UIController::PlayEffect(int i) {
    if (i < 0 || i >= static_cast<int>(sfxAudios.size()) || !sfxAudios[static_cast<size_t>(i)])
        return;
    if (sfxSourceUI) sfxSourceUI->PlayOneShot(sfxAudios[static_cast<size_t>(i)]);
}

void UIController::AtualizaListaLivros() {
    engine::Log::Debug("UIController.AtualizaListaLivros: the book list is not built yet");
}

void UIController::CharacterUIPosition(bool) {
    engine::Log::Warning(
        "UIController.CharacterUIPosition: the character buttons are not built yet");
}

}  // namespace game
