#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
class Animator;
}

namespace game {

class SplashScreenScript;

// The end-game scene's references, read by the director's ending, and the two timed animations
// the ending starts and waits for: the portraits' cross-fade and the credits roll. Each clears
// endRoutine when it starts and sets it when it is done.
class EndGameRefs : public engine::Behaviour {
    ORVIK_COMPONENT("EndGameRefs")
  public:
    // Scene settings.
    engine::Ref<SplashScreenScript> splashScreenScript;
    // The splash's interface buttons, hidden during the ending.
    std::vector<engine::Ref<engine::SceneObject>> activeGO;
    // Where the beach scenery is made, shown once the world change has happened.
    engine::Ref<engine::SceneObject> praiaGO;
    engine::Ref<engine::SceneObject> posOrvik;
    engine::Ref<engine::SceneObject> posLunessa;
    engine::Ref<engine::SceneObject> cameraFocus;
    engine::Ref<engine::SceneObject> logoPraia;
    engine::Ref<engine::SceneObject> txtIniciaGame;
    engine::Ref<engine::SceneObject> canvasWorldHUB;
    engine::Ref<engine::SceneObject> canvasHUB;
    engine::Ref<engine::SceneObject> canvasVideo;
    engine::Ref<engine::CanvasGroup> pnEndGame;
    engine::Ref<engine::CanvasGroup> cenaCredito;
    // 0: the picture shown; 1: the next one fading in over it (each 1 with its own group).
    engine::Ref<engine::Image> orvikImg0;
    engine::Ref<engine::Image> orvikImg1;
    engine::Ref<engine::Image> lunessaImg0;
    engine::Ref<engine::Image> lunessaImg1;
    engine::Ref<engine::Animator> cenaTalk;
    engine::Ref<engine::CanvasGroup> cenaFim;
    engine::Ref<engine::CanvasGroup> livroCred0;
    engine::Ref<engine::CanvasGroup> livroCred1;
    engine::Ref<engine::CanvasGroup> livroCred2;
    engine::Ref<engine::CanvasGroup> creditos;
    engine::Ref<engine::CanvasGroup> agradecimentos;
    engine::Ref<engine::CanvasGroup> agradecimentos2;
    std::vector<engine::Ref<engine::CanvasGroup>> nomesCreditos;
    std::vector<engine::Ref<engine::CanvasGroup>> nomesAgradecimentos;
    std::vector<engine::Ref<engine::SceneObject>> objsFim;
    std::vector<std::shared_ptr<engine::Sprite>> orvikEndSprite;
    std::vector<std::shared_ptr<engine::Sprite>> lunessaEndSprite;
    std::string prefPraiaUI;

    // Run time.
    bool endRoutine = false;
    // The beach scenery made by the world change, handed over by the director.
    engine::Ref<engine::SceneObject> cenarioAtivado;

    // Seconds each name page stays before the next fades in.
    static constexpr float kPageSeconds = 4.0f;
    static constexpr float kRollStartSeconds = 2.0f;

    engine::Routine ChangeAlphaImgs();
    engine::Routine ShowCredits();
    // Starts the credits roll on this component (for a button or another panel).
    void StartCredits();

    // Alpha moves by twice the frame time per frame: a full fade takes half a second.
    static float FadeStep();
    // Raises `group` to 1.
    static engine::Routine FadeIn(engine::Ref<engine::CanvasGroup> group);
    // Lowers `from` and raises `to` each frame while from is above 0 and to below 1.
    static engine::Routine CrossFade(engine::Ref<engine::CanvasGroup> from,
                                     engine::Ref<engine::CanvasGroup> to);

  private:
    engine::Routine RollPages(std::vector<engine::Ref<engine::CanvasGroup>> pages);
};

}  // namespace game
