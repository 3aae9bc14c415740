#pragma once

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The star that flies to a newly opened book's place in the book list. The long flight (the
// star grows to the target's size while it glides there) is shown once per saved game, saved
// under the star object's name; later it jumps straight to the target.
class MoveStarNewUI : public engine::Behaviour {
    ORVIK_COMPONENT("MoveStarNewUI")
  public:
    float speed = 400.0f;  // world units of the canvas per second
    engine::Ref<engine::RectTransform> beginPosition;
    engine::Ref<engine::RectTransform> thisRect;  // taken from the object when empty
    engine::Ref<engine::RectTransform> starGoTransform;
    bool onceMove = false;
    engine::RoutineHandle routine;

    // Starts the flight to `starToGo`.
    void Test(engine::RectTransform* starToGo);
    // Ends the flight at once.
    void DisableStar();

  private:
    engine::Routine Fly(engine::Ref<engine::RectTransform> target);
    void Arrive();
    void Finish();
    void ShowStar(bool on);
    void SetChildren(bool on);
    engine::Vector2 beginSize_{0, 0};
};

}  // namespace game
