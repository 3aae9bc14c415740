#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/CallbackList.h"

namespace game {

// The parental gate in front of every link that leaves the game: it names three random digits
// in words in the current language and an adult taps them on its keypad. A right answer
// notifies ageGatePositive a second later (and only then may a store link open); the close
// control notifies ageGateNegative. Listeners are removed after each success, cancel or close.
class AgeGatePopUp : public engine::Behaviour {
    ORVIK_COMPONENT("AgeGatePopUp")
  public:
    static inline CallbackList ageGatePositive;
    static inline CallbackList ageGateNegative;

    // Scene settings.
    std::vector<std::string> names{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    engine::Ref<engine::Text> problemText;
    engine::Ref<engine::Text> inputText;
    engine::Color defaultColor = engine::Color::white();
    engine::Color rightColor{0.2f, 0.8f, 0.2f, 1.0f};
    engine::Color wrongColor{0.9f, 0.2f, 0.2f, 1.0f};
    std::string descSeparator = ", ";
    std::string descEnd = ".";
    // The loading indicator shown while the link opens.
    engine::Ref<engine::SceneObject> pnCarregando;

    // Run time.
    std::string rightAnswer;
    bool toClear = false;
    float timeChangedColor = 0.0f;
    engine::Color lerpColor = engine::Color::white();

    static constexpr float kClearSeconds = 0.5f;
    static constexpr float kSuccessSeconds = 1.0f;

    void KeyPress(int number);
    void OnSubmit();
    void Clear();
    void Cancel();
    void NewQuestion();
    // The typed digits without their spacing.
    std::string TypedDigits() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Routine ClearLater();
    engine::Routine SucceedLater();
    static void RemoveAllListeners();
    void SetInputColor(engine::Color c);
    engine::RoutineHandle clearRoutine_;
};

}  // namespace game
