#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Button;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CadeadoClass;
class GameMaster;

// The first hand hint of the medieval world: a pointing hand fades in over the armour piece,
// wiggles at it, travels to the armour padlock and wiggles there, again and again until the
// padlock holds an object. Movement stays blocked while it runs; it starts once the text before
// it has been dismissed (or was dismissed in an earlier session) and the tutorial rooms are done.
class TutorialMedievalMao : public engine::Behaviour {
    ORVIK_COMPONENT("TutorialMedievalMao")
  public:
    static constexpr const char* kPrecedingText = "txt_game_tutorial_1";
    static constexpr float kArrived = 0.1f;

    // Scene settings.
    engine::Ref<engine::Transform> armaduraChaveTransf;    // the armour piece
    engine::Ref<engine::Transform> armaduraCadeadoTransf;  // the armour padlock's place
    engine::Ref<CadeadoClass> armaduraCadeado;
    engine::Ref<engine::Transform> maoIndicadora;  // the hand; child 0 is its shadow
    int maxRepeat = 3;                             // wiggles at the padlock per cycle
    float speed = 3.0f;
    std::vector<engine::Ref<engine::Button>> livroButton;  // off while the hint runs
    // Set by the text display when the preceding text has been dismissed.
    bool actve = false;

    // Run time.
    int repeat = 0;  // wiggle counter
    engine::Ref<engine::SpriteRenderer> maoSprite;
    engine::Ref<engine::SpriteRenderer> sombraSprite;
    float sombraAlpha = 1.0f;
    bool init = false;
    engine::Ref<GameMaster> gm;

    void Tutorial();
    // The per-frame step: ends the hint once the padlock holds an object.
    void Resume();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Init();
    engine::Routine WaitForRooms();
    engine::Routine StartTutorial();
    engine::Routine DisableTutorial();
    // One step of at most frame time x speed per frame until `arrived` holds.
    engine::Routine MoveX(float toward, bool right, float stopBeyond);
    engine::Routine MoveTo(engine::Vector3 target);
    engine::Routine FadeHop();
    void SetHandAlpha(float a);
    void SetShadowAlpha(float a);
    float ShadowAlpha() const;
    bool PieceInWorld() const;
    bool PadlockHolds() const;
    void LockMovement();
    void SetCantMove(bool on);
    void SetButtons(bool on);
    engine::Vector3 PieceTarget() const;
    engine::Vector3 PadlockTarget() const;
    float PadlockX() const;
};

}  // namespace game
