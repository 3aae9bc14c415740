#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace game {

class GameMaster;
class InfosTrigger;
class UiWorldButton;

// The start of the game: two logos fade in and out, the saved game is loaded, then either the
// intro plays (the tutorial not completed yet; it can be skipped) or the screen is covered;
// finally the game starts by travelling to the saved world or into the first world, the
// interface buttons pop in one after another and the director's tutorial flow begins.
// An old save shows the reset offer first; declining it runs the normal start.
class SplashScreenScript : public engine::Behaviour {
    ORVIK_COMPONENT("SplashScreenScript")
  public:
    // Scene settings.
    std::vector<engine::Ref<engine::CanvasGroup>> splashes;  // 0, 1 logos; 3 an overlay
    float speed = 1.0f;                                      // alpha per second
    engine::Ref<engine::Button> startButton;
    std::vector<engine::Ref<UiWorldButton>> uiWorld;  // book list entries by world
    engine::Ref<engine::SceneObject> medievalWorld;   // the entry of the first trip
    engine::Ref<InfosTrigger> infoTriggerTutorial;
    engine::Ref<engine::Image> bgMenu;
    std::vector<engine::Ref<engine::SceneObject>> activeGO;  // [0] shown, [1..] popped in
    engine::Ref<engine::SceneObject> canvasVideo;            // holds the video picture
    engine::Ref<engine::RectTransform> videoTextureRect;
    engine::Ref<engine::SceneObject> videoIntroCanvas;  // the skip control over the video
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::SceneObject> menuReset;
    // Straight to the game: no logos, no intro, no waits (as with Application::skipIntro).
    bool quickStart = false;

    // Filled at run time.
    engine::Ref<GameMaster> gm;
    std::vector<bool> activeBool;
    engine::RoutineHandle waitVideo;
    engine::RoutineHandle changeScreen;
    bool isTablet = false;
    bool prepareReset = false;  // set by the game master for an old save
    bool gameStarted = false;   // the game-start routine has begun

    void SkipVideo();
    void StartGame();
    void EndVideo();
    // The reset offer: accept wipes the save and reloads, decline starts as usual.
    void AcceptReset();
    void DeclineReset();
    // The video picture's size on this screen.
    void CalcVideoRect(bool useWidth, float percentage, bool verific);
    // Phone-shaped screens (ratio height / width rounded to two decimals).
    static bool IsPhoneRatio(int screenWidth, int screenHeight);
    // The video picture size for a clip and a screen (`referenceHeight` of the canvas scaler).
    static engine::Vector2 VideoRectSize(bool useWidth, float percentage, bool verific, float vw,
                                         float vh, float sw, float sh, float referenceHeight);

    void Start() override;

  private:
    engine::Routine SplashSequence();
    engine::Routine ScreenChange();
    engine::Routine VideoVolume(bool up);
    engine::Routine VideoWatcher();
    engine::Routine GameStart();
    engine::Routine QuickStart();
    // One frame's step of a logo fade or of raising the cover; false once there.
    bool StepFade(engine::CanvasGroup* group, float to);
    bool StepCover();
    engine::Routine KeepRoomZoom();
    void PlayVideo();
    void LoadGame();
    void PopIn(bool animate);
    void FinishStart();
    void CloseSplashPanel();
    // The saved world's entry; nullptr for no saved world or a saved world already shown.
    UiWorldButton* SavedWorldEntry() const;
    engine::CanvasGroup* Splash(size_t i) const;
    bool TutorialCompleted() const;
};

}  // namespace game
