#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "game/tween/EaseType.h"
#include "game/tween/NightTweenParams.h"

namespace game {

// The book list's horizontal strip of pages: it follows the finger while dragged, snaps to the
// nearest page on release, turns one page on a quick swipe and marks the page with its dots.
// Page p sits at anchored x = -p x page width.
class MenuSlider : public engine::Behaviour, public engine::IPointerDownHandler {
    ORVIK_COMPONENT("MenuSlider")
  public:
    static constexpr int kPages = 5;

    // Scene settings.
    engine::Ref<engine::RectTransform> rectTransform;     // the strip; this object's when empty
    engine::Ref<engine::SceneObject> RefSize;             // its width is the page width
    std::vector<engine::Ref<engine::SceneObject>> balls;  // the page dots
    EaseType easyType = EaseType::QuadEaseOut;
    float timeNT = 0.3f;
    float dragMultiplier = 1.0f;
    float minRangeToSwipe = 50.0f;
    float maxTimeSwipe = 0.3f;

    // Filled at run time.
    float width = 0.0f;
    float limitSide = 0.0f;
    engine::Color ballColorAlpha100;
    engine::Color ballColorAlpha50;
    NightTweenParams ntParm;
    NightTweenParams ntBallIncreaseScaleParm;
    NightTweenParams ntBallDefaultScaleParm;
    bool isDraging = false;
    engine::Vector3 firstTouchPosition;
    engine::Vector3 actualRectPos;
    engine::Vector3 deltaX;
    float timeStart = 0.0f;
    float timeFinish = 0.0f;
    float timeInterval = 0.0f;
    float startPos = 0.0f;
    float finishPos = 0.0f;
    float deltaPos = 0.0f;
    int actualBook = 0;
    bool init = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void PrepareDrag();
    // Animates to page `posToMove` (0 to 4; other values do nothing).
    void moveTo(int posToMove);
    // Jumps to a page without animation; the recorded page (actualBook) stays as it was.
    void moveToFast(int posToMove);
    // Snaps to the page nearest to the strip (only while dragging).
    void callMoviment();
    // The page nearest to anchored x.
    int NearestPage(float x) const;

    void Start() override;
    void Update() override;

  private:
    void Init();
    void SetBall(int i, bool current, bool animate);
    // The primary pointer: held, and where.
    static bool PointerHeld(engine::Vector3& at);
    bool wasHeld_ = false;
};

}  // namespace game
