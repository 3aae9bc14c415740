#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/WORLD.h"
#include "tools/walkthrough/MilestoneLog.h"
#include "tools/walkthrough/StepScript.h"

namespace engine {
class InputRecorder;
class SceneObject;
namespace testing {
class TestHarness;
}
}  // namespace engine

namespace walkthrough {

// Plays steps on the running game through the input feed only: each step looks at where
// things are now and taps, drags, tilts or presses keys as a player would. Every frame it also
// notes world changes and keys put in the backpack as milestones.
class StepRunner {
  public:
    StepRunner(engine::testing::TestHarness& h, const engine::InputRecorder& recorder,
               MilestoneLog& log);

    // False at the first step that fails, with "FILE:LINE: what" in `error`.
    bool Run(const StepScript& script, std::string& error);
    bool RunStep(const Step& step, std::string& error);

    // One frame of the game, watched.
    void Frame();
    void Frames(float seconds);
    int64_t frame() const;
    // Prints each step with its frame and where Orvik stands (for writing scripts).
    bool verbose = false;

  private:
    friend class PirateFightStep;
    friend class SendStep;
    bool find(const Step& step, const std::string& name, engine::SceneObject*& out,
              std::string& error);
    // Screen point of an object: its rectangle's middle on the canvas, else its position.
    engine::Vector2 screenOf(engine::SceneObject& o) const;
    // The character the taps walk (Orvik, or Lunessa once switched to) and where it stands.
    engine::SceneObject* walker() const;
    engine::Vector3 feet() const;

    bool tap(engine::Vector2 at, const Step& step, std::string& error);
    void slide(engine::Vector2 from, engine::Vector2 to);
    bool walkTo(engine::Vector3 goal, const Step& step, std::string& error);
    bool take(const Step& step, std::string& error);
    bool putAt(engine::Vector2 to, const Step& step, std::string& error);
    bool enter(const Step& step, std::string& error);
    // The book list shown (a tap on its button when it is not).
    bool openBooks(const Step& step, std::string& error);
    bool waitFor(const Condition& c, float seconds, const Step& step, std::string& error);
    void watch();
    // Taps the director's text box while it is shown; true if it tapped.
    bool closeText();
    bool textShown() const;

    engine::testing::TestHarness& h_;
    const engine::InputRecorder& recorder_;
    MilestoneLog& log_;
    game::WORLD lastWorld_;
    std::set<std::string> collected_;
    bool autoCloseTexts_ = false;  // waits tap the text box away as a child would
    int64_t lastTextTap_ = -1000;
};

}  // namespace walkthrough
