#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class DestinationSetter;
}  // namespace engine

namespace game {

class AILerp_Modify;
class AILunessaTutorial;
class GameMaster;
class InfosTrigger;
class PlayerController;
class TargetMover_Touch;
class UiWorldButton;

// The opening tutorial rooms of a new game. Each room's exit area hands over to the next room
// behind a fade: the character walks out, the rooms are swapped while the screen is dark, he
// walks into the next room by himself and the way back closes behind him. After the last room
// he steps into the first world behind the statue, the statue slides away with a rumble and the
// tutorial is recorded as done ("_tutorialCompleto_"), so it never runs again.
class TutorialGame : public engine::Behaviour {
    ORVIK_COMPONENT("TutorialGame")
  public:
    static constexpr const char* kTutorialDoneKey = "_tutorialCompleto_";
    static constexpr const char* kSceneryPrefix = "Cenarios/Tutorial_";
    // The room whose entry and exit use the second entry of the position lists.
    static constexpr int kSecondEntryRoom = 3;

    // Scene settings.
    engine::Ref<engine::Transform> posEnterWorld;      // placed here when leaving the rooms
    engine::Ref<engine::Transform> posEnterStartGame;  // then walks here by himself
    std::vector<engine::Ref<engine::Transform>> posEndRoom;
    std::vector<engine::Ref<engine::Transform>> posEnterRoom;
    std::vector<engine::Ref<engine::Transform>> posEnterRoomStart;
    engine::Ref<InfosTrigger> infoTrigger;  // the door handed to the fade
    std::vector<engine::Ref<engine::SceneObject>> tutorials;
    std::vector<engine::Ref<engine::SceneObject>> blockEntrance;  // entries may be empty
    engine::Ref<AILunessaTutorial> lunessaTutorial;
    engine::Ref<engine::SceneObject> colisoesTutorial;
    engine::Ref<engine::SceneObject> estatuaMedieval;
    std::vector<engine::Ref<UiWorldButton>> uiWorldButtons;
    engine::Ref<engine::SceneObject> worldRespawn;
    engine::Ref<engine::Transform> estatuaMedievalEndPos;
    engine::Ref<engine::SceneObject> tutorialScene;

    // Run time.
    engine::Ref<engine::SceneObject> cenarioTutorial;
    engine::Ref<TargetMover_Touch> targetMover;
    engine::Ref<AILerp_Modify> orvikAILerp;
    engine::Ref<engine::DestinationSetter> orvikDestinationSetter;
    engine::Ref<PlayerController> orvikPlayerController;
    engine::Ref<GameMaster> gm;
    int tutPos = 0;

    // The character walked into the current room's exit area.
    void ChangeTutorialRoom();
    // The end state: world buttons arrive at `worldRespawn`, the statue stands aside, the
    // tutorial is recorded as done and switched off.
    void DesactiveTutorial();

    engine::Routine ChangeTutorial();
    engine::Routine FadeOutAndChange();
    engine::Routine PrepareEnterWorld();

    void OnEnable() override;

  private:
    void TakeReferences();
    // Entry 1 for the second-entry room, entry 0 for the others; null when the list is short.
    engine::Transform* Entry(const std::vector<engine::Ref<engine::Transform>>& list,
                             int room) const;
    void LoadScenery(engine::SceneObject& room);
    // The walk target there, and the character's follower after it.
    void WalkTo(const engine::Transform& point);
    void SetWalkTargetActive(bool on);
    void SetRaycasters(bool on);
    bool TapToWalk() const;
    void SetTapToWalk(bool on);
    void Rescan();
};

}  // namespace game
