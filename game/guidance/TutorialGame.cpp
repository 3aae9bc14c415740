#include "game/guidance/TutorialGame.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

namespace game {

void TutorialGame::ChangeTutorialRoom() {
    engine::Log::Warning("TutorialGame.ChangeTutorialRoom: the tutorial rooms are not built yet");
}

void TutorialGame::DesactiveTutorial() {
    engine::Log::Warning("TutorialGame.DesactiveTutorial: the tutorial rooms are not built yet");
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::TutorialGame, "TutorialGame", s) {
    s.field("tutorialScene", &game::TutorialGame::tutorialScene);
}
