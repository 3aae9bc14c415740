#include "game/progression/UiWorldButton.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

ORVIK_REGISTER_COMPONENT(game::UiWorldButton, "UiWorldButton", s) {
    s.field("posWorld", &game::UiWorldButton::posWorld)
        .field("worldButton", &game::UiWorldButton::worldButton)
        .field("sended", &game::UiWorldButton::sended)
        .field("newUnlocked", &game::UiWorldButton::newUnlocked)
        .field("bt_PnLivros", &game::UiWorldButton::bt_PnLivros)
        .field("cenarioAtivar", &game::UiWorldButton::cenarioAtivar)
        .field("cenarioTransform", &game::UiWorldButton::cenarioTransform);
}

namespace game {

void UiWorldButton::PutMeInMyWorld(engine::SceneObject* obj) {
    engine::Log::Warning(
        std::string(
            "UiWorldButton.PutMeInMyWorld: sending items to other worlds is not built yet (") +
        (obj ? obj->name() : std::string("nothing")) + ")");
}

void UiWorldButton::Bump(bool /*bumpMoment*/) {
    engine::Log::Warning("UiWorldButton.Bump: the book list's swelling is not built yet");
}

}  // namespace game
